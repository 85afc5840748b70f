#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Quorvel::Utils::Localization {

/// What an entry of a strings file holds. Both kinds are looked up alike; the kind is only shown.
enum class ResourceTypes : std::int32_t {
    String = 0,
    SpritePath = 1,
};

/// The value's name as written in a strings file ("String", "SpritePath").
std::string_view ResourceTypeName(ResourceTypes type);

/// The kind with this exact name; none for any other text (numbers included).
std::optional<ResourceTypes> ResourceTypeFromName(std::string_view name);

} // namespace Quorvel::Utils::Localization
