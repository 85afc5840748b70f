#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

#include <memory>
#include <string_view>

namespace Quorvel::Content {

/// Draw order of the guitar's pieces over the neck picture (which is drawn at 0).
namespace GuitarSortingOrder {
inline constexpr int String = 10;
inline constexpr int StringEffect = 20;
inline constexpr int NoteLabel = 30;
} // namespace GuitarSortingOrder

/// The stripes of the wound bass strings: one texture 2048 px (20.48 scene units at 100 px per unit)
/// wide, a winding every 8 px.
inline constexpr std::string_view WoundStringStripesSprite = "Sprites/Guitar/WoundStringStripes";

/// A detached string object "String<index>" from `start` to `end`: strings 0 to 2 plain nylon, 3 to 5
/// wound with the stripe texture (`hasStripes`), each a little thicker than the one above.
/// `widthScale` sizes all widths for the scene's scale.
std::unique_ptr<Platform::GameObject> MakeGuitarString(int stringIndex, Platform::Vector3 start, Platform::Vector3 end,
                                                       float widthScale = 1);

} // namespace Quorvel::Content
