/*
 * Listens to the shared key signal while enabled and turns a few key presses into window, quit and
 * help actions. Other keys pass through without effect.
 */
#include "app/DesktopKeys.h"

#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "ui/HelpOverlay.h"

namespace Quorvel::Guitar {

void DesktopKeys::OnEnable() { keyConnection = Platform::Input::Get().KeyChanged.Connect(this, &DesktopKeys::OnKey); }

void DesktopKeys::OnDisable() { keyConnection.Reset(); }

void DesktopKeys::OnKey(const Platform::KeyEvent& key)
{
    using Platform::Key;
    using Platform::KeyModifiers;
    // Only the first press counts. Without the repeat test, holding F11 would flip full screen
    // again with each repeat.
    if (!key.pressed || key.repeat) {
        return;
    }
    auto& device = Platform::Device::Services();
    if (key.key == Key::Q && Platform::HasModifiers(key.modifiers, KeyModifiers::Ctrl)) {
        // As "Yes" in the exit pop-up: the frame loop stops and the settings are written on the way out.
        device.Quit();
    } else if (key.key == Key::F11) {
        device.SetFullScreen(!device.FullScreen());
    } else if (key.key == Key::F1 ||
               (key.key == Key::Slash && Platform::HasModifiers(key.modifiers, KeyModifiers::Shift))) {
        // The overlay is looked up at each press, so an object without one just ignores the key.
        if (auto* help = GetGameObject().GetComponent<QuorvelGUI::HelpOverlay>()) {
            help->Toggle();
        }
    }
}

} // namespace Quorvel::Guitar
