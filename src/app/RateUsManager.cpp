/*
 * Asks for a rating at chosen launches and stores the answer in the settings, where the check of a
 * later run reads it.
 */
#include "app/RateUsManager.h"

#include "app/GameManager.h"
#include "app/OutgoingLinks.h"
#include "app/Settings.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace Quorvel::Guitar {

namespace {
using Names = Settings::SettingsValuesNames;
constexpr std::int32_t FirstAskLaunch = 2;
constexpr std::int32_t AskEveryLaunches = 5;
} // namespace

bool RateUsManager::CheckShowPopUp()
{
    auto& state = State();
    // Leaving here, or for lack of settings below, does not set isChecked, so a later call in the
    // same run can still do the check.
    if (state.isChecked || OutgoingLinks::Current().store.empty()) {
        return false;
    }
    auto* settings = Settings::Instance();
    if (!settings) {
        return false;
    }
    state.currentState = static_cast<PopUpStates>(settings->GetIntValue(Names::RateUSPopUpStates));
    // Set before the remaining tests, so a launch that does not qualify also uses up the run's one
    // check.
    state.isChecked = true;
    if (state.currentState != PopUpStates::NotShowed && state.currentState != PopUpStates::ShowAgain) {
        return false;
    }
    const std::int32_t launches = settings->GetIntValue(Names::LaunchCounter);
    // Launches 2, 5, 10 and 15 pass; 3 and 4 do not.
    if (launches != FirstAskLaunch && launches % AskEveryLaunches != 0) {
        return false;
    }
    const auto* source = Platform::Resources::LoadTemplate(std::string(PREFAB_PATH));
    if (!source) {
        Platform::Log::Error("Rate us prefab not found in resources path: " + std::string(PREFAB_PATH));
        return false;
    }
    Platform::Engine::Get().Instantiate(*source);
    return true;
}

void RateUsManager::Click(PopUpStates clickState)
{
    auto* manager = GameManager::Instance();
    if (!manager) {
        return;
    }
    // The write is saved at once through the settings-changed event.
    manager->Settings().SetValue(Names::RateUSPopUpStates, static_cast<std::int32_t>(clickState));
    // The answer is already recorded before the store page opens.
    if (clickState == PopUpStates::RateDone) {
        manager->OpenURL(OutgoingLinks::Current().store);
    }
}

} // namespace Quorvel::Guitar
