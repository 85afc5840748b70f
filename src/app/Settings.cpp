/*
 * Holds the user's settings as a list of optional texts, one position for each name, checked
 * against a table that gives each name its allowed values and default. Getters go through
 * PrepareRead, which fills an absent list, completes a short one and repairs the requested entry
 * before its text is used. Setters hand their text to Write, which refuses what the table does not
 * accept. Both paths announce changes through OnSettingsChange, while RepairValues only returns
 * whether it changed something. ReadXml takes entries as they stand and leaves checking them to
 * those later steps.
 */
#include "app/Settings.h"

#include "app/GameManager.h"
#include "app/SerializationExtensions.h"
#include "platform/core/DecimalText.h"
#include "platform/io/XmlHelpers.h"
#include "ui/UIButtonSettingsTick.h"

#include "platform/core/Log.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>

namespace Quorvel::Guitar {

namespace {

constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(WhiteSpace);
    // Text that is empty or all white space has no first character to keep, and the arithmetic
    // below would be wrong for it.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1);
}

// A value as a warning shows it: a NUL that the XML reader marked reads as the reference it came from.
std::string ShownText(std::string_view text)
{
    std::string shown;
    // Each round copies the text before the mark, adds the reference and drops both from the
    // input, so the search always starts on unread text. An "a", a mark and a "b" come out as
    // a&#0;b.
    for (auto at = text.find(Platform::XmlUnreadableCharacter); at != std::string_view::npos;
         at = text.find(Platform::XmlUnreadableCharacter)) {
        shown.append(text.substr(0, at)).append("&#0;");
        text.remove_prefix(at + Platform::XmlUnreadableCharacter.size());
    }
    return shown.append(text);
}

// A negative name would turn into a huge index, so an upper-bound test alone rejects it too.
std::size_t IndexOf(Settings::SettingsValuesNames name) { return static_cast<std::size_t>(name); }

// What a name outside the table reads as: no value fits it.
constexpr Platform::StoredValue OutsideTable = Platform::StoredValue::OneOf("(unknown setting)", "", {});

} // namespace

Settings* Settings::Instance()
{
    auto* manager = GameManager::Instance();
    return manager ? &manager->Settings() : nullptr;
}

const Platform::StoredValue& Settings::StoredValueOf(SettingsValuesNames name)
{
    using Platform::StoredValue;
    static constexpr std::array<std::string_view, 2> soundPackages{"Fuzz", "Light"};
    // As FxSettingsManager reads it: the old on/off form or a level.
    static constexpr std::array<std::string_view, 6> effectLevels{"true", "false", "0", "1", "2", "3"};
    static constexpr std::array<std::string_view, 5> scenes{"SoloModeScene", "ChordModeScene", "MoreAppsScene",
                                                            "SplashScreenScene", "CreditsScene"};
    // The volumes are mixer levels, whose bottom is silence; SpecialEffects' default is for a device
    // with memory to spare (DefaultValues gives the low-memory one).
    static constexpr std::array<StoredValue, settingsPositionsCount> table{
        StoredValue::Bool("Vibrations", "false"),
        StoredValue::Bool("StringPull", "true"),
        StoredValue::Bool("FretSoundNames", "true"),
        StoredValue::OneOf("SpecialEffects", "true", effectLevels),
        StoredValue::Number("MasterVolume", "0", -80, 10),
        StoredValue::Number("GuitarVolume", "0", -80, 10),
        StoredValue::Bool("Metronome", "true"),
        StoredValue::OneOf("GuitarSounds", "Fuzz", soundPackages),
        StoredValue::Bool("StringSlideSounds", "true"),
        StoredValue::OneOf("LastOpenMode", "ChordModeScene", scenes),
        StoredValue::Integer("Tempo", "120", 40, 200),
        StoredValue::Integer("SoloModeGuiState", "0", 0, 1),
        StoredValue::Bool("ChordModeChordsSlideSounds", "true"),
        StoredValue::Integer("LaunchCounter", "0", 0, std::numeric_limits<std::int32_t>::max()),
        StoredValue::Integer("RateUSPopUpStates", "0", 0, 3),
    };
    // The name's number is the row's index, so the rows must stay in the order of the enum; a new
    // name needs its row at the same place.
    const auto index = IndexOf(name);
    return index < table.size() ? table[index] : OutsideTable;
}

std::array<std::string_view, Settings::settingsPositionsCount> Settings::DefaultValues(bool lowMemory)
{
    std::array<std::string_view, settingsPositionsCount> defaults{};
    for (int i = 0; i < settingsPositionsCount; ++i) {
        defaults[static_cast<std::size_t>(i)] = StoredValueOf(static_cast<SettingsValuesNames>(i)).DefaultText();
    }
    if (lowMemory) {
        // The one default that depends on the device; the other names take the table's text in
        // both cases.
        defaults[IndexOf(SettingsValuesNames::SpecialEffects)] = "false";
    }
    return defaults;
}

// ------------------------------------------------------------------------------------------- reads

std::string_view Settings::ValueName(SettingsValuesNames name)
{
    const auto index = IndexOf(name);
    return index < settingsPositionsCount ? StoredValueOf(name).Name() : std::string_view("(unknown setting)");
}

bool Settings::Readable(SettingsValuesNames name, const std::optional<std::string>& text)
{
    return StoredValueOf(name).Accepts(text);
}

const std::string* Settings::Entry(SettingsValuesNames name) const
{
    const auto index = IndexOf(name);
    // Three cases count as absent: no list at all, a list too short to reach the name, and an
    // entry without text.
    if (!values || index >= values->size() || !(*values)[index]) {
        return nullptr;
    }
    // The pointer leads into the list, so it must be used before the list is changed or replaced.
    return &*(*values)[index];
}

bool Settings::CompleteList()
{
    const auto* manager = GameManager::ExistingInstance();
    // Without a manager the defaults for a device with normal memory apply.
    const auto defaults = DefaultValues(manager && manager->LowMemory());
    // A record that never had values is simply new.
    const bool isNew = !values;
    if (isNew) {
        values.emplace();
    }
    auto& list = *values;
    // A longer list is left as it is; nothing is cut off.
    if (list.size() >= defaults.size()) {
        return false;
    }
    if (!isNew) {
        Platform::Log::Warning("Settings hold " + std::to_string(list.size()) + " values, not " +
                               std::to_string(defaults.size()) + "; the missing ones take their defaults");
    }
    // Appending fits because position identifies a setting. A list of 13 entries keeps them and
    // gains LaunchCounter and RateUSPopUpStates, at indexes 13 and 14.
    for (std::size_t i = list.size(); i < defaults.size(); ++i) {
        list.emplace_back(std::string(defaults[i]));
    }
    return true;
}

bool Settings::RepairEntry(SettingsValuesNames name)
{
    // The list must exist and reach this index, which is why callers run CompleteList first.
    auto& entry = (*values)[IndexOf(name)];
    if (Readable(name, entry)) {
        return false;
    }
    const auto* manager = GameManager::ExistingInstance();
    const std::string fallback(DefaultValues(manager && manager->LowMemory())[IndexOf(name)]);
    // Appended, not "\"" + ShownText(...): GCC 12 at -O3 flags that with a false -Wrestrict.
    std::string shown = "(nil)";
    // An entry without text shows as (nil) with no quotes, which tells it from a stored empty
    // string.
    if (entry) {
        shown = '"';
        shown += ShownText(*entry);
        shown += '"';
    }
    Platform::Log::Warning("Settings value " + std::string(ValueName(name)) + " " + shown + " cannot be read as " +
                           StoredValueOf(name).Described() + "; it takes its default \"" + fallback + "\"");
    // Only this entry changes, and no event is raised here; the result tells the caller whether to
    // announce or save.
    entry = fallback;
    return true;
}

bool Settings::RepairValues()
{
    // A record that was never filled stays that way here; the first read or write fills it.
    if (!values) {
        return false;
    }
    bool changed = CompleteList();
    for (int i = 0; i < settingsPositionsCount; ++i) {
        // The call stands left of the || so that it runs for each entry; the other way round,
        // repairs would stop after the first change.
        changed = RepairEntry(static_cast<SettingsValuesNames>(i)) || changed;
    }
    return changed;
}

void Settings::PrepareRead(SettingsValuesNames name)
{
    if (!values) {
        // ResetSettings raises the event itself, so returning here avoids a second one.
        ResetSettings();
        return;
    }
    // Only what cannot be read takes its default; the repair is announced, and so stored, once.
    const bool completed = CompleteList();
    // RepairEntry comes first because || would skip it after a completion, leaving the requested
    // entry unrepaired. Both changes together raise one event, and it comes after the repair, so a
    // handler that reads the same setting finds it already mended.
    if (RepairEntry(name) || completed) {
        OnSettingsChange.Invoke();
    }
}

bool Settings::GetBoolValue(SettingsValuesNames name)
{
    PrepareRead(name);
    const std::string* text = Entry(name);
    // Only the exact text "true" counts. SpecialEffects may hold a level such as "2", which reads
    // as false here.
    return text && *text == "true";
}

std::string Settings::GetStringValue(SettingsValuesNames name)
{
    PrepareRead(name);
    const std::string* text = Entry(name);
    // The text is copied out, so the result stays valid when the list changes later.
    return text ? *text : std::string();
}

std::int32_t Settings::GetIntValue(SettingsValuesNames name)
{
    PrepareRead(name);
    const std::string* text = Entry(name);
    // Only a name outside the table can still be unreadable here.
    return text ? ParseInt(*text).value_or(0) : 0;
}

float Settings::GetFloatValue(SettingsValuesNames name)
{
    PrepareRead(name);
    const std::string* text = Entry(name);
    // An accepted text need not be a number: "Fuzz" in GuitarSounds reads as 0 here.
    return text ? ParseFloat(*text).value_or(0.0f) : 0.0f;
}

// ------------------------------------------------------------------------------------------ writes

void Settings::Write(SettingsValuesNames name, std::string text)
{
    // What the table does not allow would only be repaired at the next read.
    if (!StoredValueOf(name).Accepts(text)) {
        // Tempo allows 40 to 200, so a write of 250 ends here: it is logged, the old entry stays
        // and no event is raised.
        Platform::Log::Error("Settings value " + std::string(ValueName(name)) + " cannot be set to \"" +
                             ShownText(text) + "\", not " + StoredValueOf(name).Described() + "; it keeps its value");
        return;
    }
    // A short list is completed with the defaults of its missing entries (the ones it holds stay), so
    // the write lands in a whole record and is announced once.
    CompleteList();
    (*values)[IndexOf(name)] = std::move(text);
    // Raised for each accepted write, even when the new text equals the old one, and after the
    // entry is in place so that handlers read the new value.
    OnSettingsChange.Invoke();
}

// These are the two texts a Bool row stores, and "true" is the one GetBoolValue looks for.
void Settings::SetValue(SettingsValuesNames name, bool value) { Write(name, value ? "true" : "false"); }

// The range is not tested here; Write checks the finished text against the table.
void Settings::SetValue(SettingsValuesNames name, std::int32_t value) { Write(name, std::to_string(value)); }

void Settings::SetValue(SettingsValuesNames name, float value)
{
    // Infinity and NaN are refused before Write, so the table is never asked about them.
    if (!std::isfinite(value)) {
        Platform::Log::Error("Settings value " + std::string(ValueName(name)) + " cannot be set to " +
                             FloatToText(value) + "; it keeps its value");
        return;
    }
    // A finite value can still be refused by its row: the volumes run from -80 to 10, so -90 is
    // not stored.
    Write(name, FloatToText(value));
}

void Settings::SetValue(SettingsValuesNames name, std::string_view value) { Write(name, std::string(value)); }

void Settings::ResetSettings()
{
    const auto* manager = GameManager::ExistingInstance();
    const auto defaults = DefaultValues(manager && manager->LowMemory());
    std::vector<std::optional<std::string>> fresh;
    fresh.reserve(defaults.size());
    for (const auto text : defaults) {
        fresh.emplace_back(std::string(text));
    }
    // The new list is complete before it replaces the old one, extra entries included. The
    // language and the record's lowMemory flag are not touched.
    values = std::move(fresh);
    OnSettingsChange.Invoke();
}

void Settings::UIButtonSettingsTickHandler(QuorvelGUI::UIBaseButton* sender)
{
    // The cast gives null for a null sender or another kind of button, and the click is then
    // ignored.
    if (auto* tick = dynamic_cast<QuorvelGUI::UIButtonSettingsTick*>(sender)) {
        // The tick names its own setting, so one handler serves many ticks; a state other than
        // ENABLE is stored as false.
        SetValue(tick->settingsValueName, tick->state() == QuorvelGUI::BUTTON_STATE::ENABLE);
    }
}

// ----------------------------------------------------------------------------------- text of numbers

std::string Settings::FloatToText(float value) { return Platform::DecimalText::Shortest(value); }

std::optional<float> Settings::ParseFloat(std::string_view text) { return Platform::StoredValue::ParseNumber(text); }

std::optional<std::int32_t> Settings::ParseInt(std::string_view text)
{
    // StoredValue also judges stored texts, so parsing stays with the type that holds the rules.
    return Platform::StoredValue::ParseInteger(text);
}

// ------------------------------------------------------------------------------------- stored form

void Settings::WriteXml(pugi::xml_node root) const
{
    // The language is stored by name, the form in which ReadXml looks it up.
    Platform::AppendTextElement(root, "currentLanguage", Utils::Localization::LanguageName(currentLanguage));
    // A record that was never filled has no list, and a list that is none is left out.
    if (values) {
        auto list = root.append_child("values");
        // Entries are written without their setting's name, so their order is part of the stored
        // form; reordering the enum would give old records' values to other settings.
        for (const auto& entry : *values) {
            Platform::AppendOptionalTextElement(list, "string", entry);
        }
    }
    Platform::AppendTextElement(root, "lowMemory", lowMemory ? "true" : "false");
}

Settings Settings::ReadXml(pugi::xml_node root)
{
    // Starts from the default values, so an element that is missing leaves its member at the
    // default without a warning.
    Settings record;
    if (auto language = root.child("currentLanguage")) {
        const auto name = Trim(language.text().get());
        if (const auto known = Utils::Localization::LanguageFromName(name)) {
            record.currentLanguage = *known;
        } else {
            Platform::Log::Warning("Settings element <currentLanguage> \"" + ShownText(name) +
                                   "\" is not a language; English is used");
        }
    }
    if (auto list = root.child("values")) {
        std::vector<std::optional<std::string>> entries;
        for (auto entry : list.children("string")) {
            entries.push_back(Platform::ElementText(entry));
        }
        // An empty <values> element gives an empty list rather than none. CompleteList then treats
        // it as a short record and warns, where a record with no list counts as new.
        record.values = std::move(entries);
    }
    // Testing for the element first keeps an absent flag silent; only a flag that is present but
    // unreadable is warned about.
    if (root.child("lowMemory")) {
        if (const auto flag = Platform::ChildBool(root, "lowMemory")) {
            record.lowMemory = *flag;
        } else {
            Platform::Log::Warning("Settings element <lowMemory> \"" +
                                   ShownText(Platform::ChildText(root, "lowMemory").value_or("(nil)")) +
                                   "\" is not true or false; false is used");
        }
    }
    return record;
}

} // namespace Quorvel::Guitar
