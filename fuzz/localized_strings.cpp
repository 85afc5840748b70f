// The localized strings file: every entry the reader takes is written out again in the file's form and
// read back to the same id, type and text, so no text is cut short or altered on the way in.
#include "FuzzSupport.h"

#include "localization/ResourcesCollection.h"
#include "platform/io/XmlHelpers.h"

using Quorvel::Utils::Localization::ResourcesCollection;
using Quorvel::Utils::Localization::ResourceTypeName;
using Quorvel::Utils::Localization::SerializedResource;

namespace {

std::string Written(const ResourcesCollection& collection)
{
    pugi::xml_document document;
    auto resources = document.append_child("Root").append_child("Resources");
    for (const SerializedResource& entry : collection.serializedResources) {
        auto element = resources.append_child("SerializedResource");
        if (entry.resourceId) {
            element.append_attribute("id").set_value(entry.resourceId->c_str());
        }
        element.append_attribute("type").set_value(std::string(ResourceTypeName(entry.type)).c_str());
        if (entry.Value) {
            Platform::AppendTextElement(element, "Value", *entry.Value);
        }
    }
    return Platform::WriteXml(document, Platform::XmlUtf8Declaration);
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
