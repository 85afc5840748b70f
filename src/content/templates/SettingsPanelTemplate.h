#pragma once

#include "platform/core/GameObject.h"

#include <memory>

namespace Quorvel::Content {

/// "UI/SoloModeSettingsPanel": tick boxes for the solo-mode settings, the effects level and the two
/// volume sliders.
std::unique_ptr<Platform::GameObject> BuildSoloModeSettingsPanelTemplate();
/// "UI/ChordModeSettingsPanel": tick boxes for the chord-mode settings, the effects level, the two
/// volume sliders and the tempo slider at "Tempo/TempoSlider/Slider", which gives whole numbers.
std::unique_ptr<Platform::GameObject> BuildChordModeSettingsPanelTemplate();

} // namespace Quorvel::Content
