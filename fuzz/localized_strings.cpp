// The localized strings file: every entry the reader takes is written out again in the file's form (by
// hand, as a translator would) and read back to the same id, type and text, so no text is cut short or
// altered on the way in.
#include "FuzzSupport.h"

#include "localization/ResourcesCollection.h"

using Quorvel::Utils::Localization::ResourcesCollection;
using Quorvel::Utils::Localization::ResourceTypeName;
using Quorvel::Utils::Localization::SerializedResource;

namespace {

// XML text for a value: markup characters and the white space that the reader would change (line ends,
// and in attributes also tabs and newlines) as references.
std::string Escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\r': out += "&#13;"; break;
        case '\n': out += "&#10;"; break;
        case '\t': out += "&#9;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Written(const ResourcesCollection& collection)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root>\n  <Resources>\n";
    for (const SerializedResource& entry : collection.serializedResources) {
        text += "    <SerializedResource";
        if (entry.resourceId) {
            text += " id=\"" + Escaped(*entry.resourceId) + "\"";
        }
        text += " type=\"" + std::string(ResourceTypeName(entry.type)) + "\">";
        if (entry.Value) {
            text += "<Value>" + Escaped(*entry.Value) + "</Value>";
        }
        text += "</SerializedResource>\n";
    }
    return text + "  </Resources>\n</Root>\n";
}

bool Same(const SerializedResource& a, const SerializedResource& b)
{
    // An empty <Value /> reads as an empty text either way.
    return a.resourceId == b.resourceId && a.type == b.type && a.Value == b.Value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSupport::Engine();
    const auto collection = ResourcesCollection::FromXml(FuzzSupport::Text(data, size));
    if (!collection) {
        return 0;
    }
    for (const auto& entry : collection->serializedResources) {
        (void)entry.ToString();
    }
    const std::string text = Written(*collection);
    const auto back = ResourcesCollection::FromXml(text);
    FuzzSupport::Check(back.has_value(), "the written form is read", text);
    FuzzSupport::Check(back->serializedResources.size() == collection->serializedResources.size(),
                       "every entry is read back", text);
    for (std::size_t i = 0; i < back->serializedResources.size(); ++i) {
        FuzzSupport::Check(Same(back->serializedResources[i], collection->serializedResources[i]),
                           "an entry reads back the same", back->serializedResources[i].ToString());
    }
    return 0;
}
