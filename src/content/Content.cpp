/*
 * Makes the app's scenes and templates known to the engine by name. RegisterAll passes the builder
 * functions without calling them, each under a string key: scenes under GameManager::SceneName,
 * templates under path constants. StartScene returns the splash scene's key. It uses the same
 * SceneName call as the registration, so the two strings match even if the name changes.
 */
#include "content/Content.h"

#include "app/ExitPopUp.h"
#include "app/GameManager.h"
#include "app/RateUsManager.h"
#include "app/SettingsPanel.h"
#include "audio/AudioManager.h"
#include "content/scenes/ChordModeScene.h"
#include "content/scenes/CreditsScene.h"
#include "content/scenes/MoreAppsScene.h"
#include "content/scenes/SoloModeScene.h"
#include "content/scenes/SplashScreenScene.h"
#include "content/templates/AudioManagerTemplate.h"
#include "content/templates/ExitPopUpTemplate.h"
#include "content/templates/FretNameInfoTemplate.h"
#include "content/templates/GameManagerTemplate.h"
#include "content/templates/LoadingFullScreenTemplate.h"
#include "content/templates/RateUsPopUpTemplate.h"
#include "content/templates/SettingsPanelTemplate.h"
#include "content/templates/StringEffectTemplate.h"
#include "content/templates/UIMessageTemplate.h"
#include "platform/core/Engine.h"

namespace Quorvel::Content {

void RegisterAll(Platform::Engine& engine)
{
    using Scenes = Guitar::GameManager::Scenes;
    // Builds the scene keys in one place, so that each registration below differs only in its enum
    // value and builder.
    const auto name = [](Scenes scene) { return std::string(Guitar::GameManager::SceneName(scene)); };
    // The splash scene is the first one the app loads.
    engine.RegisterScene(name(Scenes::SplashScreenScene), BuildSplashScreenScene);
    engine.RegisterScene(name(Scenes::SoloModeScene), BuildSoloModeScene);
    engine.RegisterScene(name(Scenes::ChordModeScene), BuildChordModeScene);
    engine.RegisterScene(name(Scenes::CreditsScene), BuildCreditsScene);
    engine.RegisterScene(name(Scenes::MoreAppsScene), BuildMoreAppsScene);
    engine.RegisterTemplate(std::string(Guitar::GameManager::PREFAB_PATH), BuildGameManagerTemplate);
    engine.RegisterTemplate(std::string(Audio::AudioManager::PREFAB_PATH), BuildAudioManagerTemplate);
    engine.RegisterTemplate(std::string(Guitar::GameManager::PREFAB_LOADING_SCREEN_PATH),
                            BuildLoadingFullScreenTemplate);
    engine.RegisterTemplate(std::string(FretNameInfoTemplatePath), BuildFretNameInfoTemplate);
    engine.RegisterTemplate(std::string(StringEffectTemplatePath), BuildStringEffectTemplate);
    engine.RegisterTemplate(std::string(UIMessageTemplatePath), BuildUIMessageTemplate);
    // The two settings panels share one class but have separate paths and builders, so each mode's
    // panel can change without touching the other's entry.
    engine.RegisterTemplate(std::string(Guitar::SettingsPanel::SoloModePanelPath), BuildSoloModeSettingsPanelTemplate);
    engine.RegisterTemplate(std::string(Guitar::SettingsPanel::ChordModePanelPath),
                            BuildChordModeSettingsPanelTemplate);
    engine.RegisterTemplate(std::string(Guitar::ExitPopUp::PREFAB_PATH), BuildExitPopUpTemplate);
    engine.RegisterTemplate(std::string(Guitar::RateUsManager::PREFAB_PATH), BuildRateUsPopUpTemplate);
}

// Gives the key under which RegisterAll registers the splash scene, so RegisterAll has to run
// before the engine is asked to load it.
std::string StartScene()
{
    return std::string(Guitar::GameManager::SceneName(Guitar::GameManager::Scenes::SplashScreenScene));
}

} // namespace Quorvel::Content
