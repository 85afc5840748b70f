#pragma once

#include "platform/core/GameObject.h"

#include <memory>

namespace Quorvel::Content {

/// The small guitar's height in the solo toolbar; it sets the overview's scale against the neck.
inline constexpr float SoloModeSmallGuitarHeight = 0.56f;

/// The solo screen: its GUI manager with the toolbar layout (settings, menu, overview of the neck,
/// play-mode switch), the full-screen layout and the layout switch that both share.
std::unique_ptr<Platform::GameObject> MakeSoloModeScreen();

} // namespace Quorvel::Content
