/*
 * Routes the credits screen's button clicks and the back key to GameManager while the component is
 * enabled. The click signal belongs to the button class, not to one button, so the handler picks
 * its action by the sender's object name and lets other names pass. Both connections are dropped
 * on disable, so a disabled screen reacts to neither.
 */
#include "app/CreditsGUIManager.h"

#include "app/GameManager.h"
#include "app/OutgoingLinks.h"
#include "platform/core/GameObject.h"
#include "ui/UIEscapeAction.h"

namespace Quorvel::Guitar {

void CreditsGUIManager::OnEnable()
{
    buttonClicked_ = QuorvelGUI::UIBaseButton::ButtonClicked.Connect(this, &CreditsGUIManager::UIButtonTouchHandler);
    backKey_ = QuorvelGUI::UIEscapeAction::OnEscape.Connect(this, &CreditsGUIManager::OnBackKey);
}

void CreditsGUIManager::OnDisable()
{
    buttonClicked_.Reset();
    backKey_.Reset();
}

void CreditsGUIManager::OnBackKey()
{
    if (auto* manager = GameManager::Instance()) {
        manager->LoadLastOpenModeScene(true);
    }
}

void CreditsGUIManager::UIButtonTouchHandler(QuorvelGUI::UIBaseButton* sender, const QuorvelGUI::ButtonClickedArgs&)
{
    auto* manager = GameManager::Instance();
    if (!sender || !manager) {
        return;
    }
    const std::string& name = sender->GetGameObject().Name();
    // These names must match the object names in the scene: a renamed button still sends its click
    // but does nothing here.
    if (name == "UIBackButton") {
        manager->LoadLastOpenModeScene(true);
    } else if (name == "UIQuorvelButton") {
        manager->OpenURL(OutgoingLinks::Current().website);
    } else if (name == "UIFacebookButton") {
        manager->OpenURL(OutgoingLinks::Current().social);
    } else if (name == "UIRateUsButton") {
        manager->OpenURL(OutgoingLinks::Current().store);
    }
}

} // namespace Quorvel::Guitar
