#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <string_view>

namespace Quorvel::Content {

/// The keys that work everywhere, with the overlay that lists them and the hover highlight, on the
/// object that lives for the whole run.
void AddDesktopKeys(Platform::GameObject& kept);
/// The gestures of chord mode and of solo mode for the help overlay.
void AddChordModeHelp(Platform::Scene& scene);
void AddSoloModeHelp(Platform::Scene& scene);
/// The short text an icon-only button shows after a moment under the mouse.
void AddTooltip(Platform::GameObject& button, std::string_view textId);

} // namespace Quorvel::Content
