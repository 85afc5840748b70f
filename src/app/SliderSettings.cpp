/*
 * Carries one setting between the settings record, a slider and its label. Awake finds the slider
 * and the label once. Enabling copies the stored value into the slider before it listens for
 * changes, and disabling ends the listening. Each change then goes to the mixer for the two
 * volumes, to the settings record and last to the label.
 */
#include "app/SliderSettings.h"

#include "audio/GuitarAudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Slider.h"
#include "platform/render/TextMesh.h"

#include <cmath>

namespace Quorvel::Guitar {

namespace {
using Names = Settings::SettingsValuesNames;
} // namespace

float SliderSettings::GetSliderValue() const
{
    const auto* control = slider.Get();
    return control ? control->Value() : 0.0f;
}

void SliderSettings::Awake()
{
    slider = GetGameObject().GetComponent<Platform::Slider>();
    infoText = GetGameObject().GetComponentInChildren<Platform::TextMesh>(true);
    // The blank is added here because Awake runs once; in OnEnable the unit would gain another
    // blank at every showing.
    valueUnit = " " + valueUnit;
}

void SliderSettings::OnEnable()
{
    auto* control = slider.Get();
    if (!control) {
        return;
    }
    if (auto* settings = Settings::Instance()) {
        control->SetValue(settings->GetFloatValue(settingsValueName));
    }
    ShowValue();
    // Only now: setting the stored value is no change by the user.
    valueChanged_ = control->ValueChanged.Connect(this, &SliderSettings::ChangeValue);
}

void SliderSettings::OnDisable() { valueChanged_.Reset(); }

void SliderSettings::ChangeValue(float value)
{
    if (settingsValueName == Names::MasterVolume || settingsValueName == Names::GuitarVolume) {
        GuitarAudioManager::SetVolume(settingsValueName, value);
    }
    if (auto* settings = Settings::Instance()) {
        settings->SetValue(settingsValueName, value);
    }
    ShowValue();
}

void SliderSettings::ShowValue()
{
    auto* label = infoText.Get();
    if (!label) {
        return;
    }
    // Halves go to the even neighbour.
    const auto shown = static_cast<long>(std::nearbyint(GetSliderValue()));
    // Appended, not "+" + std::to_string(...): GCC 12 at -O3 flags that with a false -Wrestrict.
    std::string text = signedValue && shown >= 0 ? "+" : "";
    // The sign was chosen from the rounded number: -0.4 rounds to 0 and shows "+0", while -0.6
    // shows "-1" with the minus from to_string.
    text += std::to_string(shown);
    text += valueUnit;
    label->text = std::move(text);
}

} // namespace Quorvel::Guitar
