#include "strumming/StrummingController.h"

#include "app/GameManager.h"
#include "app/Settings.h"
#include "audio/AudioManager.h"
#include "chords/ChordsModeController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace Quorvel::Guitar {

namespace {

using Names = Settings::SettingsValuesNames;

constexpr double ClosingStep = -1;

struct ButtonAction {
    const char* name;
    int slot; // -1: no pattern
    bool fingering;
};

constexpr ButtonAction ButtonActions[] = {
    {"Strumming1Button", 0, false},
    {"Strumming2Button", 1, false},
    {"Strumming3Button", 2, true},
};

/// A step's string or slot, truncated; false for the closing step and for numbers no int holds.
bool StepTarget(double value, int& target)
{
    if (value == ClosingStep || !(value > std::numeric_limits<int>::min() - 1.0) ||
        !(value < std::numeric_limits<int>::max() + 1.0)) {
        return false;
    }
    target = static_cast<int>(value);
    return true;
}

} // namespace

void StrummingController::Awake()
{
    if (auto* manager = GameManager::Instance()) {
        settings = &manager->Settings();
        strummingModel = &manager->StrummingModel();
    }
    controller = GetGameObject().GetComponent<ChordsModeController>();
    if (settings) {
        UpdateTempo(settings->GetIntValue(Names::Tempo));
    }
}

void StrummingController::OnEnable()
{
    settingsConnection = Settings::OnSettingsChange.Connect(this, &StrummingController::OnTempoChange);
}

void StrummingController::OnDisable() { settingsConnection.Reset(); }

void StrummingController::OnTempoChange()
{
    if (!settings || !strummingModel) {
        return;
    }
    const int tempo = settings->GetIntValue(Names::Tempo);
    if (tempo != strummingModel->tempo) {
        UpdateTempo(tempo);
    }
}

void StrummingController::UpdateTempo(int tempo)
{
    if (strummingModel) {
        strummingModel->UpdateTempo(tempo);
    }
}

void StrummingController::ButtonClick(const std::string& buttonName)
{
    if (buttonName == "Strumming4Button") {
        if (auto* chords = controller.Get()) {
            chords->SuppressStrings(true);
        }
        return;
    }
    for (const ButtonAction& action : ButtonActions) {
        if (buttonName == action.name) {
            playInactiveStrings = action.fingering;
            PlayStrumming(action.slot);
            return;
        }
    }
}

void StrummingController::ButtonReleased()
{
    StopAllTasks();
    patternTask = {};
    if (auto* chords = controller.Get()) {
        chords->SuppressStrings(false);
    }
}

void StrummingController::PlayStrumming(int strummingID)
{
    if (patternTask) {
        StopTask(patternTask);
        patternTask = {};
    }
    if (!strummingModel) {
        return;
    }
    activeStrummingPattern = &strummingModel->GetStrummingPattern(strummingID);
    currentStrummingIndex = 0;
    nextTime = Audio::AudioManager::DspTime();
    // A slot without steps plays nothing.
    if (activeStrummingPattern->empty()) {
        return;
    }
    patternTask = StartTask(playInactiveStrings ? PlayFingering() : Play());
}

bool StrummingController::PlayCurrentStep(double dspTime)
{
    const StrummingPattern& pattern = *activeStrummingPattern;
    int target = 0;
    if (auto* chords = controller.Get();
        chords && StepTarget(pattern[static_cast<std::size_t>(currentStrummingIndex)][2], target)) {
        if (playInactiveStrings) {
            chords->PlayStringFingering(target, dspTime);
        } else {
            chords->PlayString(target, playInactiveStrings, dspTime);
        }
    }
    ++currentStrummingIndex;
    if (static_cast<std::size_t>(currentStrummingIndex) >= pattern.size()) {
        currentStrummingIndex = 0;
        return true;
    }
    return false;
}

Platform::Task StrummingController::Play()
{
    const StrummingPattern& pattern = *activeStrummingPattern;
    while (true) {
        const double now = Audio::AudioManager::DspTime();
        // Each step is due its delay after the one before; a late one plays at once. One round of the
        // pattern at most, so that a pattern without length cannot hold the frame.
        for (std::size_t n = 0; n < pattern.size() && nextTime < ChordsModeController::ScheduleHorizon(); ++n) {
            const double at = std::max(nextTime, now);
            if (PlayCurrentStep(at)) {
                // The pattern starts again from where its closing step ended.
                nextTime = at;
            }
            nextTime += pattern[static_cast<std::size_t>(currentStrummingIndex)][0];
        }
        co_await Platform::NextFrame{};
    }
}

Platform::Task StrummingController::PlayFingering()
{
    const StrummingPattern& pattern = *activeStrummingPattern;
    while (true) {
        const double now = Audio::AudioManager::DspTime();
        if (nextTime < ChordsModeController::ScheduleHorizon()) {
            // One group a look: a step and the steps struck with it. A late group plays at once and
            // the ones after it catch up over the following frames.
            const double at = std::max(nextTime, now);
            for (std::size_t n = 0; n < pattern.size(); ++n) {
                PlayCurrentStep(at);
                if (pattern[static_cast<std::size_t>(currentStrummingIndex)][0] != 0) {
                    break;
                }
            }
            nextTime += pattern[static_cast<std::size_t>(currentStrummingIndex)][0];
        }
        co_await Platform::NextFrame{};
    }
}

} // namespace Quorvel::Guitar
