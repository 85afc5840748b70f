/*
 * Looks up the GUI manager on enabling and passes it the button on a click; with no manager found,
 * the click does nothing.
 */
#include "ui/UIButtonSceneManagerClick.h"

#include "app/GameManager.h"

namespace Quorvel::QuorvelGUI {

void UIButtonSceneManagerClick::OnEnable()
{
    UIButtonClick::OnEnable();
    if (auto* manager = Guitar::GameManager::Instance()) {
        guiSceneManager = manager->GuiInstance();
    }
}

void UIButtonSceneManagerClick::ButtonClick()
{
    if (auto* gui = guiSceneManager.Get()) {
        gui->UIButtonTouchHandler(this);
    }
}

} // namespace Quorvel::QuorvelGUI
