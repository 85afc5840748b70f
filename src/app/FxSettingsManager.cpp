/*
 * Keeps the effects level in one static value and ties it to the SpecialEffects setting in both
 * directions. ChangeLevel writes the setting, while Init and the settings event read it back.
 * Without a live GameManager the level stays in memory only.
 */
#include "app/FxSettingsManager.h"

#include "app/GameManager.h"
#include "app/Settings.h"

namespace Quorvel::Guitar {

namespace {

// Uses ExistingInstance, so asking for the level never creates a GameManager as a side effect.
Settings* AppSettings()
{
    auto* manager = GameManager::ExistingInstance();
    return manager ? &manager->Settings() : nullptr;
}

} // namespace

FxSettingsManager::FxLevels FxSettingsManager::LevelFromText(std::string_view text)
{
    // Exactly one digit is accepted: "2" gives '2' - '0' = 2, GuitarOn, while "7", "02" and an
    // empty text fall through to Off.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '3') {
        return static_cast<FxLevels>(text[0] - '0');
    }
    return text == "true" ? FxLevels::AllOn : FxLevels::Off;
}

void FxSettingsManager::Init()
{
    ReadStoredLevel();
    // Remove first: a new run (or a second Init) keeps one listener.
    Settings::OnSettingsChange.Remove(&FxSettingsManager::Settings_OnSettingsChange);
    Settings::OnSettingsChange.Add(&FxSettingsManager::Settings_OnSettingsChange);
}

std::string_view FxSettingsManager::GetFxLevelString() { return levelStrings.at(static_cast<std::size_t>(fxLevel)); }

void FxSettingsManager::ChangeLevel()
{
    const auto current = static_cast<std::int32_t>(fxLevel);
    // Wraps by hand after the last level: 2 becomes 3, and 3 becomes 0.
    fxLevel = static_cast<FxLevels>(current == 3 ? 0 : current + 1);
    if (auto* settings = AppSettings()) {
        settings->SetValue(Settings::SettingsValuesNames::SpecialEffects, static_cast<std::int32_t>(fxLevel));
    }
}

bool FxSettingsManager::Shows(FxTypes type)
{
    switch (fxLevel) {
    case FxLevels::AllOn: return true;
    case FxLevels::Off: return false;
    case FxLevels::GuitarOn: return type == FxTypes::Guitar;
    case FxLevels::GuiOn: return type == FxTypes::Gui;
    }
    // Reached only by a value outside the enum, which then shows everything.
    return true;
}

void FxSettingsManager::SetLevel(bool enabled) { fxLevel = enabled ? FxLevels::AllOn : FxLevels::Off; }

void FxSettingsManager::Settings_OnSettingsChange() { ReadStoredLevel(); }

void FxSettingsManager::ReadStoredLevel()
{
    auto* settings = AppSettings();
    if (!settings) {
        return;
    }
    // Read as text: an integer read of "true" would reset the whole record.
    const std::string stored = settings->GetStringValue(Settings::SettingsValuesNames::SpecialEffects);
    if (stored == "true" || stored == "false") {
        SetLevel(stored == "true");
    } else {
        fxLevel = LevelFromText(stored);
    }
}

} // namespace Quorvel::Guitar
