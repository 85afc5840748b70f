#pragma once

#include "app/GUIModel.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "ui/UIBaseButton.h"

#include <stdexcept>

namespace TestSupport {

/// The first button under `screen` (menu entries included) that carries the action.
inline Quorvel::QuorvelGUI::UIBaseButton& ButtonFor(const Platform::GameObject& screen,
                                                    Quorvel::QuorvelGUI::GUIModel::GuiActions action)
{
    for (auto* button : screen.GetComponentsInChildren<Quorvel::QuorvelGUI::UIBaseButton>(true)) {
        if (button->buttonClickAction == action) {
            return *button;
        }
    }
    throw std::runtime_error("no button for the action");
}

/// Presses the back key and releases it a frame later; `frame` runs one frame.
template <class Frame>
void PressBack(Frame frame)
{
    Platform::Input::Get().InjectKey(Platform::Key::Escape, true);
    frame();
    Platform::Input::Get().InjectKey(Platform::Key::Escape, false);
    frame();
}

} // namespace TestSupport
