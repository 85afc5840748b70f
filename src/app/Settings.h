#pragma once

#include "localization/SystemLanguage.h"
#include "platform/core/Event.h"
#include "platform/io/StoredValue.h"

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel::QuorvelGUI {
class UIBaseButton;
}

namespace Quorvel::Guitar {

/// The app's one settings record: fifteen named values held as texts, read and written by type. Every
/// write and every reset is announced on OnSettingsChange. Main thread only.
class Settings {
public:
    /// The index of each value in `values`.
    enum class SettingsValuesNames : std::int32_t {
        Vibrations = 0,
        StringPull = 1,
        FretSoundNames = 2,
        SpecialEffects = 3,
        MasterVolume = 4,
        GuitarVolume = 5,
        Metronome = 6,
        GuitarSounds = 7,
        StringSlideSounds = 8,
        LastOpenMode = 9,
        Tempo = 10,
        SoloModeGuiState = 11,
        ChordModeChordsSlideSounds = 12,
        LaunchCounter = 13,
        RateUSPopUpStates = 14,
    };

    using SettingsChange = Platform::Event<>;

    static constexpr int settingsPositionsCount = 15;
    /// Raised once by every SetValue and once by every reset, after the values are in place.
    static inline SettingsChange OnSettingsChange;

    /// The root element of the stored form.
    static constexpr std::string_view XmlRootName = "Settings";

    /// A new record: language English, no values (they arrive with the first reset).
    Settings() = default;

    /// The record of the application manager, or nullptr when there is none. Goes through
    /// GameManager::Instance, so it builds the application manager when there is none yet.
    static Settings* Instance();

    /// Not plain reads: every read first completes a short list with the defaults of its missing
    /// entries, and gives a value its row does not allow its default, each with a warning that names
    /// what could not be read; a repair is announced once on OnSettingsChange, so the application
    /// manager stores the repaired record. A record without values is reset.
    bool GetBoolValue(SettingsValuesNames name);
    std::int32_t GetIntValue(SettingsValuesNames name);
    float GetFloatValue(SettingsValuesNames name);
    /// The value's text; an entry that holds none reads as an empty text.
    std::string GetStringValue(SettingsValuesNames name);

    void SetValue(SettingsValuesNames name, bool value);
    void SetValue(SettingsValuesNames name, std::int32_t value);
    /// A value that is not finite is refused with an error and nothing changes.
    void SetValue(SettingsValuesNames name, float value);
    void SetValue(SettingsValuesNames name, std::string_view value);
    // Without this a string literal would pick the bool overload.
    void SetValue(SettingsValuesNames name, const char* value) { SetValue(name, std::string_view(value)); }

    /// Replaces all values by the defaults, then raises OnSettingsChange.
    void ResetSettings();

    /// The reads' repair for the whole list at once, without an announcement (a loaded record, before
    /// anyone listens). True when something changed. A record without values is left alone.
    bool RepairValues();

    /// The setting's name as written ("MasterVolume").
    static std::string_view ValueName(SettingsValuesNames name);
    /// The setting's row of the table every default, read and slider takes its range from.
    static const Platform::StoredValue& StoredValueOf(SettingsValuesNames name);
    /// Whether a stored text is a value its row of the table allows. A text marked as damaged by the
    /// XML reader (a NUL character) is unreadable for every setting.
    static bool Readable(SettingsValuesNames name, const std::optional<std::string>& text);

    /// Stores a settings tick button's on/off state under the button's setting; any other sender is
    /// ignored.
    void UIButtonSettingsTickHandler(QuorvelGUI::UIBaseButton* sender);

    /// The default text of every value, in index order; `lowMemory` is the application manager's flag.
    static std::array<std::string_view, settingsPositionsCount> DefaultValues(bool lowMemory);

    /// The text form of a float: the shortest text that reads back as the same value ("0", "-12", "0.5").
    static std::string FloatToText(float value);
    /// Reads a float written by FloatToText (or by hand); none when the text is not a finite number.
    static std::optional<float> ParseFloat(std::string_view text);
    /// Reads a 32-bit integer in decimal, sign and surrounding white space allowed; none otherwise.
    static std::optional<std::int32_t> ParseInt(std::string_view text);

    // Stored form
    /// Fills the root element with currentLanguage, values and lowMemory.
    void WriteXml(pugi::xml_node root) const;
    /// Reads the stored form; a missing element keeps the new-record value, and an element that holds
    /// something its field cannot take keeps it too, with a warning naming the element. The values
    /// are taken as stored (the reads repair them).
    static Settings ReadXml(pugi::xml_node root);

    /// Stored by its value name; nothing else reads or writes it.
    Utils::Localization::SystemLanguage currentLanguage = Utils::Localization::SystemLanguage::English;
    /// None until first filled; an entry without a value is none (stored as a nil element).
    std::optional<std::vector<std::optional<std::string>>> values;
    bool lowMemory = false;

private:
    void Write(SettingsValuesNames name, std::string text);
    // The entry's text, or none when the list has no such entry or the entry holds none.
    const std::string* Entry(SettingsValuesNames name) const;
    // Completes a short list (warning); true when it did. Makes a list when there is none.
    bool CompleteList();
    // Gives the entry its default when it cannot be read (warning); true when it did.
    bool RepairEntry(SettingsValuesNames name);
    void PrepareRead(SettingsValuesNames name);
};

} // namespace Quorvel::Guitar
