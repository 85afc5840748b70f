#include "app/Settings.h"

#include "app/GameManager.h"
#include "app/SerializationExtensions.h"
#include "platform/core/DecimalText.h"
#include "platform/io/XmlHelpers.h"
#include "ui/UIButtonSettingsTick.h"

#include "platform/core/Log.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

namespace Quorvel::Guitar {

namespace {

constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1);
}

// The text of a number without its surrounding white space and without a leading "+", which
// from_chars does not take; none for "+-".
std::optional<std::string_view> NumberText(std::string_view text)
{
    text = Trim(text);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) {
            return std::nullopt;
        }
    }
    return text;
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view raw)
{
    const auto text = NumberText(raw);
    if (!text || text->empty()) {
        return std::nullopt;
    }
    Number value{};
    const char* last = text->data() + text->size();
    if constexpr (std::is_floating_point_v<Number>) {
        if (Platform::DecimalText::Read(text->data(), last, value) != last) {
            return std::nullopt;
        }
    } else {
        const auto [end, error] = std::from_chars(text->data(), last, value);
        if (error != std::errc{} || end != last) {
            return std::nullopt;
        }
    }
    return value;
}

// A value as a warning shows it: a NUL that the XML reader marked reads as the reference it came from.
std::string ShownText(std::string_view text)
{
    std::string shown;
    for (auto at = text.find(Platform::XmlUnreadableCharacter); at != std::string_view::npos;
         at = text.find(Platform::XmlUnreadableCharacter)) {
        shown.append(text.substr(0, at)).append("&#0;");
        text.remove_prefix(at + Platform::XmlUnreadableCharacter.size());
    }
    return shown.append(text);
}

std::size_t IndexOf(Settings::SettingsValuesNames name) { return static_cast<std::size_t>(name); }

} // namespace

Settings* Settings::Instance()
{
    auto* manager = GameManager::Instance();
    return manager ? &manager->Settings() : nullptr;
}

std::array<std::string_view, Settings::settingsPositionsCount> Settings::DefaultValues(bool lowMemory)
{
    return {
        "false",                      // Vibrations
        "true",                       // StringPull
        "true",                       // FretSoundNames
        lowMemory ? "false" : "true", // SpecialEffects
        "0",                          // MasterVolume
        "0",                          // GuitarVolume
        "true",                       // Metronome
        "Fuzz",                       // GuitarSounds
        "true",                       // StringSlideSounds
        "ChordModeScene",             // LastOpenMode
        "120",                        // Tempo
        "0",                          // SoloModeGuiState
        "true",                       // ChordModeChordsSlideSounds
        "0",                          // LaunchCounter
        "0",                          // RateUSPopUpStates
    };
}

// ------------------------------------------------------------------------------------------- reads

std::string_view Settings::ValueName(SettingsValuesNames name)
{
    static constexpr std::array<std::string_view, settingsPositionsCount> names{
        "Vibrations",
        "StringPull",
        "FretSoundNames",
        "SpecialEffects",
        "MasterVolume",
        "GuitarVolume",
        "Metronome",
        "GuitarSounds",
        "StringSlideSounds",
        "LastOpenMode",
        "Tempo",
        "SoloModeGuiState",
        "ChordModeChordsSlideSounds",
        "LaunchCounter",
        "RateUSPopUpStates",
    };
    const auto index = IndexOf(name);
    return index < names.size() ? names[index] : std::string_view("(unknown setting)");
}

bool Settings::Readable(SettingsValuesNames name, const std::optional<std::string>& text)
{
    if (text && Platform::HoldsUnreadableCharacter(*text)) {
        return false;
    }
    switch (name) {
    case SettingsValuesNames::MasterVolume:
    case SettingsValuesNames::GuitarVolume: return text && ParseFloat(*text);
    case SettingsValuesNames::Tempo:
    case SettingsValuesNames::SoloModeGuiState:
    case SettingsValuesNames::LaunchCounter:
    case SettingsValuesNames::RateUSPopUpStates: return text && ParseInt(*text);
    default: return true; // a bool reads as false unless it is "true"; a text is taken as it is
    }
}

const std::string* Settings::Entry(SettingsValuesNames name) const
{
    const auto index = IndexOf(name);
    if (!values || index >= values->size() || !(*values)[index]) {
        return nullptr;
    }
    return &*(*values)[index];
}

bool Settings::CompleteList()
{
    const auto* manager = GameManager::ExistingInstance();
    const auto defaults = DefaultValues(manager && manager->LowMemory());
    // A record that never had values is simply new.
    const bool isNew = !values;
    if (isNew) {
        values.emplace();
    }
    auto& list = *values;
    if (list.size() >= defaults.size()) {
        return false;
    }
    if (!isNew) {
        Platform::Log::Warning("Settings hold " + std::to_string(list.size()) + " values, not " +
                               std::to_string(defaults.size()) + "; the missing ones take their defaults");
    }
    for (std::size_t i = list.size(); i < defaults.size(); ++i) {
        list.emplace_back(std::string(defaults[i]));
    }
    return true;
}

bool Settings::RepairEntry(SettingsValuesNames name)
{
    auto& entry = (*values)[IndexOf(name)];
    if (Readable(name, entry)) {
        return false;
    }
    const auto* manager = GameManager::ExistingInstance();
    const std::string fallback(DefaultValues(manager && manager->LowMemory())[IndexOf(name)]);
    // Appended, not "\"" + ShownText(...): GCC 12 at -O3 flags that with a false -Wrestrict.
    std::string shown = "(nil)";
    if (entry) {
        shown = '"';
        shown += ShownText(*entry);
        shown += '"';
    }
    Platform::Log::Warning("Settings value " + std::string(ValueName(name)) + " " + shown +
                           " cannot be read; it takes its default \"" + fallback + "\"");
    entry = fallback;
    return true;
}

bool Settings::RepairValues()
{
    if (!values) {
        return false;
    }
    bool changed = CompleteList();
    for (int i = 0; i < settingsPositionsCount; ++i) {
        changed = RepairEntry(static_cast<SettingsValuesNames>(i)) || changed;
    }
    return changed;
}

void Settings::PrepareRead(SettingsValuesNames name, bool asNumber)
{
    if (!values) {
        ResetSettings();
        return;
    }
    // Only what cannot be read takes its default; the repair is announced, and so stored, once. A bool
    // or text read takes any text, so only a number read repairs its entry.
    const bool completed = CompleteList();
    if ((asNumber && RepairEntry(name)) || completed) {
        OnSettingsChange.Invoke();
    }
}

bool Settings::GetBoolValue(SettingsValuesNames name)
{
    PrepareRead(name, false);
    const std::string* text = Entry(name);
    return text && *text == "true";
}

std::string Settings::GetStringValue(SettingsValuesNames name)
{
    PrepareRead(name, false);
    const std::string* text = Entry(name);
    return text ? *text : std::string();
}

std::int32_t Settings::GetIntValue(SettingsValuesNames name)
{
    PrepareRead(name, true);
    const std::string* text = Entry(name);
    // Only a name outside the table can still be unreadable here.
    return text ? ParseInt(*text).value_or(0) : 0;
}

float Settings::GetFloatValue(SettingsValuesNames name)
{
    PrepareRead(name, true);
    const std::string* text = Entry(name);
    return text ? ParseFloat(*text).value_or(0.0f) : 0.0f;
}

// ------------------------------------------------------------------------------------------ writes

void Settings::Write(SettingsValuesNames name, std::string text)
{
    // A short list is completed with the defaults of its missing entries (the ones it holds stay), so
    // the write lands in a whole record and is announced once.
    CompleteList();
    (*values)[IndexOf(name)] = std::move(text);
    OnSettingsChange.Invoke();
}

void Settings::SetValue(SettingsValuesNames name, bool value) { Write(name, value ? "true" : "false"); }

void Settings::SetValue(SettingsValuesNames name, std::int32_t value) { Write(name, std::to_string(value)); }

void Settings::SetValue(SettingsValuesNames name, float value)
{
    if (!std::isfinite(value)) {
        Platform::Log::Error("Settings value " + std::string(ValueName(name)) + " cannot be set to " +
                             FloatToText(value) + "; it keeps its value");
        return;
    }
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
    values = std::move(fresh);
    OnSettingsChange.Invoke();
}

void Settings::UIButtonSettingsTickHandler(QuorvelGUI::UIBaseButton* sender)
{
    if (auto* tick = dynamic_cast<QuorvelGUI::UIButtonSettingsTick*>(sender)) {
        SetValue(tick->settingsValueName, tick->state() == QuorvelGUI::BUTTON_STATE::ENABLE);
    }
}

// ----------------------------------------------------------------------------------- text of numbers

std::string Settings::FloatToText(float value) { return Platform::DecimalText::Shortest(value); }

std::optional<float> Settings::ParseFloat(std::string_view text)
{
    const auto value = ParseNumber<float>(text);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<std::int32_t> Settings::ParseInt(std::string_view text) { return ParseNumber<std::int32_t>(text); }

// ------------------------------------------------------------------------------------- stored form

void Settings::WriteXml(pugi::xml_node root) const
{
    Platform::AppendTextElement(root, "currentLanguage", Utils::Localization::LanguageName(currentLanguage));
    // A record that was never filled has no list, and a list that is none is left out.
    if (values) {
        auto list = root.append_child("values");
        for (const auto& entry : *values) {
            Platform::AppendOptionalTextElement(list, "string", entry);
        }
    }
    Platform::AppendTextElement(root, "lowMemory", lowMemory ? "true" : "false");
}

Settings Settings::ReadXml(pugi::xml_node root)
{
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
        record.values = std::move(entries);
    }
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
