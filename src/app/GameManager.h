#pragma once

#include "app/Settings.h"
#include "chords/ChordsManager.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"
#include "platform/device/DeviceServices.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Quorvel::QuorvelGUI {
class GUISceneManager;
}

namespace Quorvel::Guitar {

class GuitarAudioManager;
class LoadingScreenController;
class StrummingModel;

/// The application manager: made once from its template, kept across scene changes, owner of the
/// settings record; loads the app's scenes behind the loading screen and coordinates the advertising
/// service around each change. Main thread only.
class GameManager : public Platform::Component {
public:
    /// The app's scenes; each value's name is the scene's name.
    enum class Scenes : std::int32_t {
        SoloModeScene = 0,
        ChordModeScene = 1,
        MoreAppsScene = 2,
        SplashScreenScene = 3,
        CreditsScene = 4,
    };

    static constexpr std::string_view PREFAB_PATH = "GameManager";
    static constexpr std::string_view PREFAB_LOADING_SCREEN_PATH = "LoadingFullScreen";
    static constexpr std::string_view VERSION_STRING = "5";

    /// The scene's name in the build.
    static std::string_view SceneName(Scenes scene);

    /// The single manager. Not a plain read: when there is none it builds one from the template
    /// "GameManager" (whose creation step loads and stores the settings, the chords and the strumming
    /// patterns), except once the app is ending; nullptr, with an error, when that fails.
    static GameManager* Instance();
    /// The single manager if it exists; never makes one.
    static GameManager* ExistingInstance();

    /// The loaded scene's GUI manager (looked up once per scene); nullptr, with an error, when the
    /// scene has none.
    QuorvelGUI::GUISceneManager* GuiInstance();
    /// The guitar sound engine on this object; the first call adds it (which makes its audio sources).
    Guitar::GuitarAudioManager& GuitarAudioManager();
    Scenes CurrentScene() const { return currentScene; }
    Guitar::Settings& Settings() { return settings; }
    Guitar::ChordsManager& ChordsManager() { return chordsManager; }
    Guitar::StrummingModel& StrummingModel() { return *strummingModel; }
    bool LowMemory() const { return lowMemory; }
    /// The parent of short-lived effect objects in the loaded scene, found by name or, when missing, made.
    Platform::GameObject& SpecialEffectsContainer();

    /// Loads the scene behind the loading screen; a request for the current scene is ignored.
    void LoadScene(Scenes scene, bool showLoadingScreen = true);
    /// Loads solo mode when it was the last one open, else chord mode.
    void LoadLastOpenModeScene(bool showLoadingScreen = true);
    /// Stores the whole settings record under "Settings" and starts writing the store to disk.
    void SaveSettings();
    /// Opens the address in the browser or the store app; an empty one (a link the build did not set)
    /// opens nothing. An address that cannot be opened is said once on screen, in a short message.
    void OpenURL(std::string_view url);
    /// A short message over the middle of the view, on either play screen (a link that did not open, a
    /// take saved).
    void ShowMessage(const std::string& text);

    // Set in the template: the short message's look.
    const Platform::Template* messageTemplate = nullptr;

    GameManager();
    ~GameManager() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Class-wide state, one per engine (a service), so that each engine run starts afresh.
    struct ClassState : Platform::Service {
        Platform::Ref<GameManager> instance;
        bool isAplicationQuit = false;
    };
    static ClassState& State();

    bool IsTheInstance() const { return State().instance.Get() == this; }
    void ApplyPerformanceSettings();
    void AddInputSource();
    void LoadSettings();

    LoadingScreenController* LoadingScreen();
    void HideLoadingScreen();
    void OnLevelFinishedLoading(const std::string& scene);
    void DeviceChange_OnOrientationChange(Platform::DeviceOrientation orientation);
    Platform::Task WatchOpenedLinks();
    void ShowLinkFailed();

    Scenes currentScene = Scenes::SplashScreenScene;
    Platform::Ref<QuorvelGUI::GUISceneManager> guiInstance;
    Platform::Ref<Guitar::GuitarAudioManager> guitarAudioManager;
    Guitar::Settings settings;
    // The step lists are handed out by reference, so the model stays where it was made.
    std::unique_ptr<Guitar::StrummingModel> strummingModel;
    Guitar::ChordsManager chordsManager;
    Platform::Ref<LoadingScreenController> loadingScreen;
    Platform::Ref<Platform::GameObject> specialEffectsContainer;
    bool lowMemory = false;
    Platform::DeviceOrientation lastOrientation = Platform::DeviceOrientation::Unknown;
    Platform::Connection sceneLoadedConnection_;
    Platform::Connection settingsConnection_;
    Platform::TaskHandle linkWatchTask;
};

} // namespace Quorvel::Guitar
