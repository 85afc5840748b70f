/*
 * Looks the enclosing pop-up up once in Awake and closes it on each click, doing nothing without
 * one.
 */
#include "ui/UICloseButton.h"

#include "platform/core/GameObject.h"

namespace Quorvel::QuorvelGUI {

void UICloseButton::Awake()
{
    UIButtonClick::Awake();
    popUp = IPopUpInterface::FindInParents(GetGameObject());
}

void UICloseButton::ButtonClick()
{
    if (auto* panel = popUp.Get()) {
        panel->Close();
    }
}

} // namespace Quorvel::QuorvelGUI
