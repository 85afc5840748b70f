#pragma once

#include "platform/core/GameObject.h"

#include <memory>
#include <string_view>

namespace Quorvel::Content {

/// Resource path of the particle effect that runs along a touched string.
inline constexpr std::string_view StringEffectTemplatePath = "Guitar/StringEffect";

/// Warm sparks that scatter from the string and fall away as the effect runs along it.
std::unique_ptr<Platform::GameObject> BuildStringEffectTemplate();

} // namespace Quorvel::Content
