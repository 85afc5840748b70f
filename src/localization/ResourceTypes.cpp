/*
 * Converts resource kinds to their names and back by exact, case-sensitive match; the two
 * functions must list the same names.
 */
#include "localization/ResourceTypes.h"

namespace Quorvel::Utils::Localization {

std::string_view ResourceTypeName(ResourceTypes type)
{
    switch (type) {
    case ResourceTypes::String: return "String";
    case ResourceTypes::SpritePath: return "SpritePath";
    }
    // Reached only by a number cast to the enum that matches neither kind.
    return "String";
}

std::optional<ResourceTypes> ResourceTypeFromName(std::string_view name)
{
    if (name == "String") {
        return ResourceTypes::String;
    }
    if (name == "SpritePath") {
        return ResourceTypes::SpritePath;
    }
    return std::nullopt;
}

} // namespace Quorvel::Utils::Localization
