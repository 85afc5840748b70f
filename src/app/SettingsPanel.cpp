#include "app/SettingsPanel.h"

#include "app/GameManager.h"
#include "app/SliderSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"

#include <cmath>

namespace Quorvel::Guitar {

namespace {
// The slide ends once the margin is this close to its target.
constexpr float PanelArrivedDistance = 0.01f;
} // namespace

SettingsPanel::ClassState& SettingsPanel::State() { return Platform::Engine::Get().GetService<ClassState>(); }

SettingsPanel* SettingsPanel::Instance()
{
    auto& state = State();
    if (auto* live = state.instance.Get()) {
        return live;
    }
    const auto* manager = GameManager::Instance();
    // Without a manager, or in a scene other than solo mode, the chord mode panel is used.
    const bool solo = manager && manager->CurrentScene() == GameManager::Scenes::SoloModeScene;
    const std::string path(solo ? SoloModePanelPath : ChordModePanelPath);
    const auto* source = Platform::Resources::LoadTemplate(path);
    if (!source) {
        Platform::Log::Error("Settings panel prefab not found in resources path: " + path);
        return nullptr;
    }
    // Its creation step makes it the instance.
    Platform::Engine::Get().Instantiate(*source);
    return state.instance.Get();
}

void SettingsPanel::Awake()
{
    State().instance = this;
    screenRelativePosition = GetGameObject().GetComponent<Utils::ScreenRelativePosition>();
    GetGameObject().SetActive(false);
}

void SettingsPanel::OnEnable()
{
    Rescale();
    if (auto* place = screenRelativePosition.Get()) {
        place->verticalMargin = outMargin;
    }
}

// A new window shape refits the camera: the panel keeps its apparent size, and a closed one its place
// just outside the view.
void SettingsPanel::LateUpdate()
{
    const auto* camera = Platform::Camera::Main();
    if (!camera || Utils::ScreenRelativePosition::LayoutHalfHeight(*camera) == scaledFor) {
        return;
    }
    const float closed = outMargin;
    Rescale();
    if (targetMargin == closed) {
        targetMargin = outMargin;
    }
    if (auto* place = screenRelativePosition.Get()) {
        if (place->verticalMargin == closed) {
            place->verticalMargin = outMargin;
        }
        // Its edge is measured from its drawn bounds, which the new scale changed after this frame's placement.
        place->RefreshPosition();
    }
}

void SettingsPanel::Rescale()
{
    const auto* camera = Platform::Camera::Main();
    scaledFor = camera ? Utils::ScreenRelativePosition::LayoutHalfHeight(*camera) : initCameraSize;
    const float s = scaledFor / initCameraSize;
    GetGameObject().SetLocalScale({s, s, 1});
    outMargin = -width * s;
}

// If moving stayed true, the next Show would return before switching the object on.
void SettingsPanel::OnDisable()
{
    // Switching the object off ends the slide where it stands.
    moving = false;
}

void SettingsPanel::OnDestroy()
{
    // Another panel may have registered since, and its entry must survive.
    if (State().instance.Get() == this) {
        State().instance = nullptr;
    }
}

void SettingsPanel::Show()
{
    Platform::Device::Ads().HideBanner();
    targetMargin = inMargin;
    if (moving) {
        return; // the running slide turns to the new target
    }
    GetGameObject().SetActive(true);
    StartTask(Slide());
}

void SettingsPanel::Close()
{
    // A hidden panel neither brings back the banner nor saves.
    if (!IsActiveAndEnabled()) {
        return;
    }
    Platform::Device::Ads().ShowBanner();
    targetMargin = outMargin;
    if (!moving) {
        StartTask(Slide());
    }
    SaveSettings();
}

void SettingsPanel::ShowHide()
{
    if (IsActiveAndEnabled()) {
        Close();
    } else {
        Show();
    }
}

void SettingsPanel::Hide()
{
    if (IsActiveAndEnabled()) {
        Close();
    }
}

void SettingsPanel::ButtonTextClick(std::string) { }

Platform::Task SettingsPanel::Slide()
{
    moving = true;
    for (;;) {
        auto* place = screenRelativePosition.Get();
        if (!place || std::fabs(targetMargin - place->verticalMargin) <= PanelArrivedDistance) {
            break;
        }
        place->verticalMargin = Platform::Mathf::SmoothDamp(place->verticalMargin, targetMargin, velocity, smoothTime,
                                                            Platform::Time::DeltaTime());
        co_await Platform::NextFrame{};
    }
    moving = false;
    if (targetMargin == outMargin) {
        // Last: switching the object off ends this task.
        GetGameObject().SetActive(false);
    }
}

void SettingsPanel::SaveSettings()
{
    auto* manager = GameManager::Instance();
    if (!manager) {
        return;
    }
    if (auto* tempo = GetGameObject().Find(std::string(TempoSliderPath))) {
        if (const auto* slider = tempo->GetComponent<SliderSettings>()) {
            manager->Settings().SetValue(Settings::SettingsValuesNames::Tempo, slider->GetSliderValue());
        }
    }
    // Runs even when the panel has no tempo slider, so other changed settings are saved too.
    manager->SaveSettings();
}

} // namespace Quorvel::Guitar
