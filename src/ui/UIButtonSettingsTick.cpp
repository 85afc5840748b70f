/*
 * Keeps a tick in step with a stored setting. OnEnable reads the setting into the state without a
 * click, so nothing is written back; a press toggles the state in the parent class and then
 * reaches ButtonClick.
 */
#include "ui/UIButtonSettingsTick.h"

#include "app/GameManager.h"

namespace Quorvel::QuorvelGUI {

void UIButtonSettingsTick::state(BUTTON_STATE value)
{
    _currentState = value;
    Platform::SpriteRenderer* drawer = OwnSpriteRenderer();
    if (!drawer) {
        return;
    }
    if (value == BUTTON_STATE::ENABLE) {
        if (enabledIcon) {
            drawer->sprite = enabledIcon;
        }
    } else if (value == BUTTON_STATE::NORMAL) {
        // HOVER and DISABLE are stored but leave the sprite as it is.
        drawer->sprite = nullptr;
    }
}

BUTTON_STATE UIButtonSettingsTick::state() const { return _currentState; }

void UIButtonSettingsTick::OnEnable()
{
    UIButtonState::OnEnable();
    auto* manager = Guitar::GameManager::Instance();
    if (!manager) {
        return;
    }
    state(manager->Settings().GetBoolValue(settingsValueName) ? BUTTON_STATE::ENABLE : BUTTON_STATE::NORMAL);
    guiSceneManager = manager->GuiInstance();
}

void UIButtonSettingsTick::ButtonClick()
{
    // Settings come first, so the GUI manager is told after they have handled the new state.
    if (auto* manager = Guitar::GameManager::Instance()) {
        manager->Settings().UIButtonSettingsTickHandler(this);
    }
    if (auto* gui = guiSceneManager.Get()) {
        gui->UIButtonTouchHandler(this);
    }
}

} // namespace Quorvel::QuorvelGUI
