#pragma once

#include <string_view>

namespace Platform {
class Scene;
}

namespace Quorvel::Content {

/// The top of the guitar around its sound hole, with the rosette, the end of the fingerboard and the
/// bridge: 20.48 x 15.36 scene units, drawn at 100 pixels a unit.
inline constexpr std::string_view ChordModeGuitarTopSprite = "Sprites/Chords/ChordModeGuitarTop";
/// More of the top on the right, 6 x 15.36 units, for screens wider than 16:9.
inline constexpr std::string_view ChordModeGuitarTopRightSprite = "Sprites/Chords/ChordModeGuitarTopRight";

/// The chord play mode: six strings over the sound hole on the strings' touch band, the main camera
/// with chord-mode playing and its fit, the fretboard geometry with the templates, and the scene's GUI
/// manager.
void BuildChordModeScene(Platform::Scene& scene);

} // namespace Quorvel::Content
