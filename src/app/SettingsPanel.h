#pragma once

#include "app/ScreenRelativePosition.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "ui/IPopUpInterface.h"

#include <string>
#include <string_view>

namespace Quorvel::Guitar {

/// The settings pop-up of a play scene: made on first use from the scene's template, it slides in from
/// its screen edge and out again, and saves the settings as it closes. Main thread only.
class SettingsPanel : public Platform::Component, public IPopUpInterface {
public:
    /// The edge distance when shown.
    static constexpr float inMargin = -0.01f;
    /// The panel's width in scene units at the design camera size.
    static constexpr float width = 7;
    /// The camera half-height the panel was designed for.
    static constexpr float initCameraSize = 4.05f;

    static constexpr std::string_view SoloModePanelPath = "UI/SoloModeSettingsPanel";
    static constexpr std::string_view ChordModePanelPath = "UI/ChordModeSettingsPanel";
    static constexpr std::string_view TempoSliderPath = "Tempo/TempoSlider/Slider";

    float smoothTime = 0.2f;
    float velocity = 0;
    bool moving = false;
    Platform::Ref<Utils::ScreenRelativePosition> screenRelativePosition;
    float targetMargin = 0;
    float outMargin = 0;
    /// The layout half-height the panel's scale was last taken for.
    float scaledFor = -1;
    void Rescale();

    /// The live panel of the scene, or a new one from the template of the current play scene (nullptr,
    /// with an error, when that template is missing).
    static SettingsPanel* Instance();

    /// Slides the panel in.
    void Show() override;
    /// Slides the panel out and saves the settings.
    void Close() override;
    /// Close when shown, else Show.
    void ShowHide();
    /// Close when shown, else nothing.
    void Hide();
    void ButtonTextClick(std::string name) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct ClassState : Platform::Service {
        Platform::Ref<SettingsPanel> instance;
    };
    static ClassState& State();

    Platform::Task Slide();
    void SaveSettings();
};

} // namespace Quorvel::Guitar
