#include "app/SliderSettings.h"

#include "audio/GuitarAudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Slider.h"
#include "platform/render/TextMesh.h"

#include <cmath>

namespace Quorvel::Guitar {

namespace {
using Names = Settings::SettingsValuesNames;
// How long the value stays up after the last change, in seconds.
constexpr float InfoShowSeconds = 0.75f;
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
    SetInfoActive(false);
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
    // Only now: setting the stored value is no change by the user.
    valueChanged_ = control->ValueChanged.Connect(this, &SliderSettings::ChangeValue);
}

void SliderSettings::OnDisable()
{
    valueChanged_.Reset();
    // Switching the object off ended the label task where it stood: without this the label would never
    // come up again.
    infoShowing = false;
    SetInfoActive(false);
}

void SliderSettings::ChangeValue(float value)
{
    if (settingsValueName == Names::MasterVolume || settingsValueName == Names::GuitarVolume) {
        GuitarAudioManager::SetVolume(settingsValueName, value);
    }
    if (auto* settings = Settings::Instance()) {
        settings->SetValue(settingsValueName, value);
    }
    startTime = Platform::Time::Now();
    if (!infoShowing) {
        infoTask_ = StartTask(ShowInfo());
    }
}

Platform::Task SliderSettings::ShowInfo()
{
    infoShowing = true;
    SetInfoActive(true);
    for (;;) {
        if (Platform::Time::Now() - startTime >= InfoShowSeconds) {
            infoShowing = false;
            SetInfoActive(false);
            co_return;
        }
        // Halves go to the even neighbour.
        const auto shown = static_cast<std::int32_t>(std::nearbyint(GetSliderValue()));
        if (shown != lastValue) {
            lastValue = shown;
            if (auto* label = infoText.Get()) {
                // Appended, not "+" + std::to_string(...): GCC 12 at -O3 flags that with a false -Wrestrict.
                std::string text = shown >= 0 ? "+" : "";
                text += std::to_string(shown);
                text += valueUnit;
                label->text = std::move(text);
            }
        }
        co_await Platform::NextFrame{};
    }
}

void SliderSettings::SetInfoActive(bool active)
{
    if (auto* label = infoText.Get()) {
        label->SetEnabled(active);
    }
}

} // namespace Quorvel::Guitar
