#pragma once

#include "app/GUISceneManager.h"
#include "app/Settings.h"
#include "platform/core/Object.h"
#include "ui/UIButtonState.h"

namespace Quorvel::QuorvelGUI {

/// A tick box bound to one on/off setting: it shows the tick while the setting is on, and a press
/// stores the new value and tells the scene's GUI manager.
class UIButtonSettingsTick : public UIButtonState {
public:
    /// The setting the box shows and writes.
    Guitar::Settings::SettingsValuesNames settingsValueName = Guitar::Settings::SettingsValuesNames::Vibrations;

    /// ENABLE shows the tick (`enabledIcon`) on the own sprite renderer, NORMAL shows none; no alpha or
    /// scaling.
    void state(BUTTON_STATE value) override;
    BUTTON_STATE state() const override;

protected:
    /// Shows the setting's current value.
    void OnEnable() override;
    /// Stores the value, then tells the scene's GUI manager.
    void ButtonClick() override;

    Platform::Ref<GUISceneManager> guiSceneManager;
};

} // namespace Quorvel::QuorvelGUI
