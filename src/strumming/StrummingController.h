#pragma once

#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "strumming/StrummingModel.h"

#include <string>

namespace Quorvel::Guitar {

class ChordsModeController;
class Settings;

/// Plays the active chord by itself while a strumming button is held: a strum or fingering pattern of
/// the strumming model at the Tempo setting, through the chord-mode controller on the same object.
/// Steps are timed on the audio clock; each note that falls due before the next frame is scheduled at
/// its own time, so the rhythm does not wander with the frames.
class StrummingController : public Platform::Component {
public:
    /// Recomputes the model's patterns for `tempo` (beats per minute).
    void UpdateTempo(int tempo);
    /// The press action of the strumming button with this object name.
    void ButtonClick(const std::string& buttonName);
    /// Stops the pattern (notes already sounding ring on) and ends a muted strum.
    void ButtonReleased();

    /// Audio-clock time at which the current step is due.
    double NextTime() const { return nextTime; }
    int CurrentStrummingIndex() const { return currentStrummingIndex; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayStrumming(int strummingID);
    Platform::Task Play();
    Platform::Task PlayFingering();
    void OnTempoChange();
    /// Plays the current step's note at `dspTime` (unless it is the closing step), then moves to the
    /// next step; true when that went back to step 0.
    bool PlayCurrentStep(double dspTime);

    Settings* settings = nullptr;
    Platform::Ref<ChordsModeController> controller;
    StrummingModel* strummingModel = nullptr;
    double nextTime = 0;
    int currentStrummingIndex = 0;
    bool playInactiveStrings = false;
    const StrummingPattern* activeStrummingPattern = nullptr;

    Platform::TaskHandle patternTask;
    Platform::Connection settingsConnection;
};

} // namespace Quorvel::Guitar
