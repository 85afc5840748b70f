#pragma once

#include "platform/core/Scene.h"

#include <string_view>

namespace Quorvel::Content {

/// Resource paths of the strumming menu's pictures.
inline constexpr std::string_view StrumDownUpSprite = "Sprites/Strumming/StrumDownUp";
inline constexpr std::string_view StrumSecondSprite = "Sprites/Strumming/StrumSecond";
inline constexpr std::string_view FingeringSprite = "Sprites/Strumming/Fingering";
inline constexpr std::string_view StrumMutedSprite = "Sprites/Strumming/StrumMuted";
inline constexpr std::string_view StrummingMenuSprite = "Sprites/Strumming/StrummingMenu";

/// Adds the chord mode's strumming menu (root "StrummingMenu"): a column of strumming buttons at the
/// right edge of the view, over the bridge, with its backing picture in the child "Sprite".
void AddStrummingMenu(Platform::Scene& scene);

} // namespace Quorvel::Content
