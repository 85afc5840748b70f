#pragma once

#include "localization/ResourceTypes.h"

#include <optional>
#include <string>

namespace Quorvel::Utils::Localization {

/// One entry of a strings file. The id and the value are none when the file leaves them out.
struct SerializedResource {
    std::optional<std::string> resourceId;
    ResourceTypes type = ResourceTypes::String;
    std::optional<std::string> Value;

    /// "(Resource type: String ResourceID: <id> ResourceValue:<value>)"; a missing part shows as empty.
    std::string ToString() const;
};

} // namespace Quorvel::Utils::Localization
