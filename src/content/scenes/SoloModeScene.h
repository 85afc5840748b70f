#pragma once

#include <string_view>

namespace Platform {
class Scene;
}

namespace Quorvel::Content {

/// The long neck picture of the solo mode: 61.42 x 6.83 scene units centred on the origin, drawn at
/// 100 pixels a unit.
inline constexpr std::string_view SoloModeNeckSprite = "Sprites/Solo/SoloModeNeck";

/// The solo play mode: the whole neck under a scrolling camera, its six strings on the strings' touch
/// area, the fretboard geometry with the fret numbers, and the scene's GUI manager.
void BuildSoloModeScene(Platform::Scene& scene);

} // namespace Quorvel::Content
