#include "ui/UIButtonPopUp.h"

#include "platform/core/GameObject.h"

namespace Quorvel::QuorvelGUI {

IPopUpInterface* UIButtonPopUp::PopUpManager()
{
    if (!popUpManager) {
        popUpManager = IPopUpInterface::FindInParents(GetGameObject());
    }
    return popUpManager.Get();
}

void UIButtonPopUp::ButtonClick()
{
    UIButtonClick::ButtonClick();
    // The pop-up hears of the click whatever the state.
    if (auto* popUp = PopUpManager()) {
        popUp->ButtonTextClick(GetGameObject().Name());
    }
}

} // namespace Quorvel::QuorvelGUI
