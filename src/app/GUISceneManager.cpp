#include "app/GUISceneManager.h"

#include "app/ExitPopUp.h"
#include "app/GameManager.h"
#include "app/RateUsPopUp.h"
#include "chords/UIMessage.h"
#include "guitar/GuitarModel.h"
#include "instrument/TakeSession.h"
#include "localization/LocalizedString.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/io/Resources.h"
#include "ui/PlayModeButton.h"
#include "ui/UIBaseButton.h"

#include <string>

namespace Quorvel::QuorvelGUI {

bool GUISceneManager::HandleSharedAction(UIBaseButton& sender)
{
    auto* manager = Guitar::GameManager::Instance();
    switch (sender.buttonClickAction) {
    case GUIModel::GuiActions::MoreApps:
        if (manager) {
            manager->OpenURL(Guitar::GuitarModel::MORE_APPS_LINK);
        }
        return true;
    case GUIModel::GuiActions::ChangePlayMode:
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
            manager->OpenURL(SurveyLink);
        }
        return true;
    case GUIModel::GuiActions::Record: ToggleTake(); return true;
    default: return false;
    }
}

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
    auto& takes = Instrument::TakeSession::Get();
    std::string error;
    if (!takes.IsRecording()) {
        if (!takes.Start(error)) {
            Platform::Log::Error("Cannot record a take: " + error);
            ShowMessage(Utils::Localization::LocalizedString("The take could not start.", "Take not started").Text());
        }
        return;
    }
    if (const auto name = takes.Stop(error)) {
        ShowMessage(Utils::Localization::LocalizedString("Take saved:", "Take saved").Text() + " " + *name);
    } else {
        Platform::Log::Error("The take could not be saved: " + error);
        ShowMessage(Utils::Localization::LocalizedString("The take could not be saved.", "Take not saved").Text());
    }
}

void GUISceneManager::ShowMessage(const std::string& text)
{
    const auto* model = Platform::Engine::Get().FindObjectOfType<Guitar::GuitarModel>();
    if (!model || !model->messageInfo) {
        return;
    }
    auto& spawned = Platform::ObjectPool::Spawn(*model->messageInfo, Platform::Vector3{0, 0, 0});
    if (auto* message = spawned.GetComponent<Guitar::UIMessage>()) {
        message->Init(text);
    }
}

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
