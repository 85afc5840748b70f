#include "app/Settings.h"

#include "app/GameManager.h"
#include "app/SerializationExtensions.h"
#include "platform/io/XmlHelpers.h"
#include "ui/UIButtonSettingsTick.h"

#include <charconv>
#include <system_error>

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
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc{} || end != text->data() + text->size()) {
        return std::nullopt;
    }
    return value;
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

const std::string* Settings::Entry(SettingsValuesNames name) const
{
    const auto index = IndexOf(name);
    if (!values || index >= values->size() || !(*values)[index]) {
        return nullptr;
    }
    return &*(*values)[index];
}

bool Settings::NeedsResetBeforeNumberRead() const
{
    return !values || values->size() < static_cast<std::size_t>(settingsPositionsCount);
}

bool Settings::GetBoolValue(SettingsValuesNames name)
{
    if (!values) {
        ResetSettings();
    }
    // A short list is not repaired here (the start-up's integer read does that); a missing entry
    // reads like an entry without text.
    const std::string* text = Entry(name);
    return text && *text == "true";
}

std::string Settings::GetStringValue(SettingsValuesNames name)
{
    if (!values) {
        ResetSettings();
    }
    const std::string* text = Entry(name);
    return text ? *text : std::string();
}

std::int32_t Settings::GetIntValue(SettingsValuesNames name)
{
    if (NeedsResetBeforeNumberRead()) {
        ResetSettings();
    }
    const std::string* text = Entry(name);
    const auto parsed = text ? ParseInt(*text) : std::nullopt;
    if (!parsed) {
        // The caller gets 0, not the new default.
        ResetSettings();
        return 0;
    }
    return *parsed;
}

float Settings::GetFloatValue(SettingsValuesNames name)
{
    if (NeedsResetBeforeNumberRead()) {
        ResetSettings();
    }
    const std::string* text = Entry(name);
    const auto parsed = text ? ParseFloat(*text) : std::nullopt;
    if (!parsed) {
        ResetSettings();
        return 0.0f;
    }
    return *parsed;
}

// ------------------------------------------------------------------------------------------ writes

void Settings::Write(SettingsValuesNames name, std::string text)
{
    // A short list is completed with the defaults of its missing entries (the ones it holds stay), so
    // the write lands in a whole record and is announced once.
    if (NeedsResetBeforeNumberRead()) {
        const auto* manager = GameManager::ExistingInstance();
        const auto defaults = DefaultValues(manager && manager->LowMemory());
        if (!values) {
            values.emplace();
        }
        auto& list = *values;
        for (std::size_t i = list.size(); i < defaults.size(); ++i) {
            list.emplace_back(std::string(defaults[i]));
        }
    }
    (*values)[IndexOf(name)] = std::move(text);
    OnSettingsChange.Invoke();
}

void Settings::SetValue(SettingsValuesNames name, bool value) { Write(name, value ? "true" : "false"); }

void Settings::SetValue(SettingsValuesNames name, std::int32_t value) { Write(name, std::to_string(value)); }

void Settings::SetValue(SettingsValuesNames name, float value) { Write(name, FloatToText(value)); }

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

std::string Settings::FloatToText(float value)
{
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc{}) {
        return "0"; // cannot happen: 32 characters hold any float
    }
    return std::string(buffer.data(), end);
}

std::optional<float> Settings::ParseFloat(std::string_view text) { return ParseNumber<float>(text); }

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
        const auto known = Utils::Localization::LanguageFromName(name);
        if (!known) {
            throw Utils::XmlSerializationError("Settings: '" + std::string(name) + "' is not a language");
        }
        record.currentLanguage = *known;
    }
    if (auto list = root.child("values")) {
        std::vector<std::optional<std::string>> entries;
        for (auto entry : list.children("string")) {
            entries.push_back(Platform::ElementText(entry));
        }
        record.values = std::move(entries);
    }
    if (root.child("lowMemory")) {
        const auto flag = Platform::ChildBool(root, "lowMemory");
        if (!flag) {
            throw Utils::XmlSerializationError("Settings: lowMemory is not a boolean");
        }
        record.lowMemory = *flag;
    }
    return record;
}

} // namespace Quorvel::Guitar
