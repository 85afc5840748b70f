#pragma once

#include "localization/SerializedResource.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Quorvel::Utils::Localization {

/// The strings file of one language:
///   <Root><Resources><SerializedResource id="..." type="String"><Value>text</Value></SerializedResource>...
class ResourcesCollection {
public:
    /// The entries of an XML text in file order; none when the text does not parse, its root is not
    /// "Root", it has no "Resources" element, or an entry's type is neither "String" nor "SpritePath".
    static std::optional<ResourcesCollection> FromXml(std::string_view text);

    std::vector<SerializedResource> serializedResources;
};

} // namespace Quorvel::Utils::Localization
