#pragma once

#include "platform/core/Scene.h"

#include <string_view>

namespace Quorvel::Content {

/// Resource paths of the step buttons' pictures.
inline constexpr std::string_view SingleStepLeftSprite = "Sprites/UI/SingleStepLeft";
inline constexpr std::string_view SingleStepRightSprite = "Sprites/UI/SingleStepRight";
inline constexpr std::string_view BigJumpLeftSprite = "Sprites/UI/BigJumpLeft";
inline constexpr std::string_view BigJumpRightSprite = "Sprites/UI/BigJumpRight";

/// Adds the solo mode's four step buttons to the scene (root "SoloModeStepButtons"): a single step and
/// a big jump at each side of the screen, over the neck, following the view as it glides.
void AddSoloModeStepButtons(Platform::Scene& scene);

} // namespace Quorvel::Content
