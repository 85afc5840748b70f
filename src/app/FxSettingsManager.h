#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Quorvel::Guitar {

/// The effects level: which decorative effects are shown. It follows the setting SpecialEffects, which
/// holds either "true"/"false" (all or none) or a level 0 to 3 written by ChangeLevel. Main thread only.
class FxSettingsManager {
public:
    enum class FxLevels : std::int32_t { AllOn = 0, Off = 1, GuitarOn = 2, GuiOn = 3 };
    enum class FxTypes : std::int32_t { Guitar = 0, Gui = 1 };

    /// The level texts, in value order (not localized).
    static constexpr std::array<std::string_view, 4> levelStrings{"All Enabled", "Off", "Guitar On", "Gui On"};

    /// Takes the level from the stored setting and follows every later settings write.
    static void Init();
    static FxLevels FxLevel() { return fxLevel; }
    static std::string_view GetFxLevelString();
    /// Steps AllOn -> Off -> GuitarOn -> GuiOn -> AllOn and stores the new level.
    static void ChangeLevel();
    /// Whether effects of this type are shown at the current level.
    static bool Shows(FxTypes type);

    /// The level a stored SpecialEffects text stands for: "0" to "3" that level, "true" AllOn, anything
    /// else Off.
    static FxLevels LevelFromText(std::string_view text);

private:
    static void SetLevel(bool enabled);
    static void Settings_OnSettingsChange();
    static void ReadStoredLevel();

    static inline FxLevels fxLevel = FxLevels::AllOn;
};

} // namespace Quorvel::Guitar
