#pragma once

#include "platform/core/Math.h"

// The plain colours behind the shell's scenes.
namespace Quorvel::Content::ShellPalette {

inline constexpr Platform::Color DarkWood{0.17f, 0.10f, 0.06f, 1};
inline constexpr Platform::Color SoloModeWood{0.24f, 0.14f, 0.08f, 1};
inline constexpr Platform::Color ChordModeWood{0.20f, 0.12f, 0.07f, 1};
inline constexpr Platform::Color Night{0.08f, 0.07f, 0.07f, 1};

} // namespace Quorvel::Content::ShellPalette
