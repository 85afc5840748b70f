/*
 * Turns the XML of a strings file into a list of entries, checking the outer structure and the
 * type names but not the ids. Missing or repeated ids pass through for the caller to handle.
 */
#include "localization/ResourcesCollection.h"

#include "platform/io/XmlHelpers.h"

#include <cstring>

namespace Quorvel::Utils::Localization {

std::optional<ResourcesCollection> ResourcesCollection::FromXml(std::string_view text)
{
    const auto parsed = Platform::ParseXml(text);
    if (!parsed || std::strcmp(parsed.Root().name(), "Root") != 0) {
        return std::nullopt;
    }
    const auto resources = parsed.Root().child("Resources");
    if (!resources) {
        return std::nullopt;
    }

    ResourcesCollection collection;
    for (const auto element : resources.children("SerializedResource")) {
        SerializedResource entry;
        entry.resourceId = Platform::AttributeText(element, "id");
        // An entry without a type stays a String. An unknown type discards the whole collection,
        // including the entries already read.
        if (const auto typeName = Platform::AttributeText(element, "type")) {
            const auto type = ResourceTypeFromName(*typeName);
            if (!type) {
                return std::nullopt;
            }
            entry.type = *type;
        }
        entry.Value = Platform::ChildText(element, "Value");
        collection.serializedResources.push_back(std::move(entry));
    }
    return collection;
}

} // namespace Quorvel::Utils::Localization
