/*
 * Holds what the scene GUI managers share: common button actions, the exit and rating pop-ups, and
 * the recording of takes. No state is kept here: whether a pop-up is open is asked of the engine,
 * and whether a take is running of the take session.
 */
#include "app/GUISceneManager.h"

#include "app/ExitPopUp.h"
#include "app/GameManager.h"
#include "app/OutgoingLinks.h"
#include "app/RateUsPopUp.h"
#include "instrument/TakeSession.h"
#include "localization/LocalizedString.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "ui/PlayModeButton.h"
#include "ui/UIBaseButton.h"

#include <string>

namespace Quorvel::QuorvelGUI {

// The result says whether the action belongs to this shared set, not whether it had an effect:
// without a GameManager a listed action still returns true. False leaves the action to the caller.
bool GUISceneManager::HandleSharedAction(UIBaseButton& sender)
{
    auto* manager = Guitar::GameManager::Instance();
    switch (sender.buttonClickAction) {
    case GUIModel::GuiActions::MoreApps:
        if (manager) {
            manager->OpenURL(Guitar::OutgoingLinks::Current().moreApps);
        }
        return true;
    case GUIModel::GuiActions::ChangePlayMode:
        // The target scene is stored only in PlayModeButton, so a button of another type with this
        // action does nothing, yet counts as handled.
        if (const auto* playMode = dynamic_cast<Guitar::PlayModeButton*>(&sender); playMode && manager) {
            manager->LoadScene(playMode->sceneToLoad, true);
        }
        return true;
    case GUIModel::GuiActions::AboutUs:
        if (manager) {
            manager->LoadScene(Guitar::GameManager::Scenes::CreditsScene, true);
        }
        return true;
    case GUIModel::GuiActions::Survey:
        if (manager) {
            manager->OpenURL(Guitar::OutgoingLinks::Current().survey);
        }
        return true;
    case GUIModel::GuiActions::Record: ToggleTake(); return true;
    default: return false;
    }
}

// The live pop-up is itself the open flag: if one is found it is closed, otherwise one is made
// from the template. A template that cannot be loaded leaves the screen as it was.
void GUISceneManager::ToggleExitPopUp()
{
    auto& engine = Platform::Engine::Get();
    if (auto* exitPopUp = engine.FindObjectOfType<Guitar::ExitPopUp>()) {
        exitPopUp->Close();
    } else if (const auto* source = Platform::Resources::LoadTemplate(std::string(Guitar::ExitPopUp::PREFAB_PATH))) {
        engine.Instantiate(*source);
    }
}

void GUISceneManager::ToggleTake()
{
    auto* manager = Guitar::GameManager::Instance();
    const auto show = [manager](Utils::Localization::LocalizedString text, const std::string& more = {}) {
        if (manager) {
            manager->ShowMessage(text.Text() + more);
        }
    };
    auto& takes = Instrument::TakeSession::Get();
    std::string error;
    // One button both starts and stops: an idle session starts and returns here, a recording one
    // goes on to the stop below. A successful start shows no message.
    if (!takes.IsRecording()) {
        if (!takes.Start(error)) {
            Platform::Log::Error("Cannot record a take: " + error);
            show({"The take could not start.", "Take not started"});
        }
        return;
    }
    // Stop gives the take's name on success, which is added untranslated after the localized text.
    // On failure the details go to the log and the player sees only the general message.
    if (const auto name = takes.Stop(error)) {
        show({"Take saved:", "Take saved"}, " " + *name);
    } else {
        Platform::Log::Error("The take could not be saved: " + error);
        show({"The take could not be saved.", "Take not saved"});
    }
}

// Returns true only if a rating pop-up was open and has been told to close.
bool GUISceneManager::CloseRatingPopUp()
{
    auto* rateUs = Platform::Engine::Get().FindObjectOfType<Guitar::RateUsPopUp>();
    if (!rateUs) {
        return false;
    }
    rateUs->Close();
    return true;
}

} // namespace Quorvel::QuorvelGUI
