#pragma once

#include "platform/core/Scene.h"

namespace Quorvel::Content {

/// The chord screen: its GUI manager with the menu (settings, chord library, more apps, about us,
/// survey), the play-mode switch, the small guitar that shows the chord's shape, and the effects.
void AddChordModeScreen(Platform::Scene& scene);

} // namespace Quorvel::Content
