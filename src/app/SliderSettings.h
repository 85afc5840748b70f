#pragma once

#include "app/Settings.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Object.h"

#include <string>

namespace Platform {
class Slider;
class TextMesh;
} // namespace Platform

namespace Quorvel::Guitar {

/// Ties the slider on its object to one setting: the slider starts at the stored value, every change
/// by the user is written (volumes also reach the mixer at once), and a label beside it always shows
/// the value as it stands, to the nearest whole number.
class SliderSettings : public Platform::Component {
public:
    Settings::SettingsValuesNames settingsValueName = Settings::SettingsValuesNames::MasterVolume;
    /// Shown after the value, a blank in front.
    std::string valueUnit;
    /// A "+" before values of 0 and more, as levels in dB read; a count such as a tempo goes without.
    bool signedValue = true;

    /// The slider's value.
    float GetSliderValue() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ChangeValue(float value);
    void ShowValue();

    /// The first text label among the slider's children.
    Platform::Ref<Platform::TextMesh> infoText;
    Platform::Ref<Platform::Slider> slider;

    Platform::Connection valueChanged_;
};

} // namespace Quorvel::Guitar
