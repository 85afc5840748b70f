#pragma once

#include "app/Settings.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

#include <cstdint>
#include <string>

namespace Platform {
class Slider;
class TextMesh;
} // namespace Platform

namespace Quorvel::Guitar {

/// Ties the slider on its object to one setting: the slider starts at the stored value, every change
/// by the user is written (volumes also reach the mixer at once), and the value shows in a label while
/// the slider moves and for 0.75 s after.
class SliderSettings : public Platform::Component {
public:
    Settings::SettingsValuesNames settingsValueName = Settings::SettingsValuesNames::MasterVolume;
    /// Shown after the value, a blank in front.
    std::string valueUnit;

    /// The slider's value.
    float GetSliderValue() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ChangeValue(float value);
    Platform::Task ShowInfo();
    void SetInfoActive(bool active);

    /// The first text label among the slider's children.
    Platform::Ref<Platform::TextMesh> infoText;
    Platform::Ref<Platform::Slider> slider;
    bool infoShowing = false;
    float startTime = 0;
    std::int32_t lastValue = 0;

    Platform::Connection valueChanged_;
    Platform::TaskHandle infoTask_;
};

} // namespace Quorvel::Guitar
