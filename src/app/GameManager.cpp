/*
 * Keeps one manager object alive for the whole run and passes scene changes, settings, links and
 * short messages through it. Awake claims the single instance and prepares the settings and
 * models, and from then on the settings event leads to SaveSettings. LoadScene puts the loading
 * screen up and asks the engine for the scene; the engine's scene-loaded event then leads through
 * the advertising service to HideLoadingScreen. Objects that can vanish with a scene are held in
 * references that are looked up again once empty. Failed links are collected by a polling task and
 * end up in ShowMessage.
 */
#include "app/GameManager.h"

#include "app/FxSettingsManager.h"
#include "app/GUISceneManager.h"
#include "app/LoadingScreenController.h"
#include "app/SerializationExtensions.h"
#include "audio/GuitarAudioManager.h"
#include "chords/UIMessage.h"
#include "localization/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Screen.h"
#include "platform/device/Device.h"
#include "platform/input/InputSource.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "strumming/StrummingModel.h"

#include <cstdint>
#include <limits>

namespace Quorvel::Guitar {

namespace {

using Names = Guitar::Settings::SettingsValuesNames;

// Both the load and the save use this key, so changing it leaves the settings already stored on a
// device unread.
constexpr std::string_view SettingsKey = "Settings";
constexpr std::string_view SpecialEffectsContainerName = "SpecialEffectsContainer";
// Devices with less memory than this, or a camera at most this many pixels wide, use textures at half
// resolution.
constexpr int LowMemoryLimitMb = 700;
constexpr int HalfResolutionMaxPixelWidth = 1200;
// In seconds, so the link watcher looks about ten times a second.
constexpr float LinkWatchInterval = 0.1f;
constexpr std::string_view LinkFailedTextId = "Link failed";

} // namespace

// These texts serve three purposes: the engine loads by them, HideLoadingScreen compares them with
// the active scene, and the play modes' names are stored as LastOpenMode. Renaming one also
// changes what an already stored mode matches. A value outside the enum gives an empty name.
std::string_view GameManager::SceneName(Scenes scene)
{
    switch (scene) {
    case Scenes::SoloModeScene: return "SoloModeScene";
    case Scenes::ChordModeScene: return "ChordModeScene";
    case Scenes::MoreAppsScene: return "MoreAppsScene";
    case Scenes::SplashScreenScene: return "SplashScreenScene";
    case Scenes::CreditsScene: return "CreditsScene";
    }
    return {};
}

GameManager::ClassState& GameManager::State() { return Platform::Engine::Get().GetService<ClassState>(); }

// The engine is asked for first because State() reaches into it; without an engine the answer is
// nullptr.
GameManager* GameManager::ExistingInstance() { return Platform::Engine::Exists() ? State().instance.Get() : nullptr; }

GameManager* GameManager::Instance()
{
    auto& state = State();
    if (auto* live = state.instance.Get()) {
        return live;
    }
    // OnDestroy sets this flag, so a late caller during shutdown gets nullptr instead of a fresh
    // manager; the next Awake clears it.
    if (!state.isAplicationQuit) {
        GameManager* made = nullptr;
        if (const auto* source = Platform::Resources::LoadTemplate(std::string(PREFAB_PATH))) {
            // Its creation step runs inside Instantiate.
            made = Platform::Engine::Get().Instantiate(*source).GetComponent<GameManager>();
        }
        // Awake has already stored the new manager here. Assigning the result again makes a
        // template without a GameManager component leave the reference empty, which the error
        // below reports.
        state.instance = made;
        if (!made) {
            Platform::Log::Error("GameManager prefab not found in resources path: " + std::string(PREFAB_PATH));
        }
    }
    return state.instance.Get();
}

// ---------------------------------------------------------------------------------------- lifecycle

GameManager::GameManager() = default;

// Defined here because the header only forward-declares StrummingModel, and unique_ptr needs the
// complete type to delete it.
GameManager::~GameManager() = default;

void GameManager::Awake()
{
    auto& state = State();
    state.isAplicationQuit = false;
    // A second manager leaves before it loads anything, so it neither counts another launch nor
    // writes the settings. Its strummingModel stays null, so StrummingModel() must not be called
    // on it.
    if (auto* existing = state.instance.Get(); existing && existing != this) {
        Platform::Engine::Get().Destroy(GetGameObject());
        return;
    }
    // Claimed before the steps below, so that an Instance() call made during them finds this
    // object rather than building another.
    state.instance = this;
    Platform::Engine::Get().DontDestroyOnLoad(GetGameObject());

    ApplyPerformanceSettings();
    strummingModel = std::make_unique<Guitar::StrummingModel>();
    AddInputSource();
    LoadSettings();
    chordsManager.LoadChordsFromXml();
}

void GameManager::OnEnable()
{
    // A newcomer that is about to be destroyed stays deaf, so it changes nothing.
    if (!IsTheInstance()) {
        return;
    }
    sceneLoadedConnection_ = Platform::Engine::Get().SceneLoaded.Connect(this, &GameManager::OnLevelFinishedLoading);
}

void GameManager::OnDisable()
{
    sceneLoadedConnection_.Reset();
    // Dropped so that the next GuiInstance() call searches the scene again.
    guiInstance = nullptr;
}

void GameManager::OnDestroy()
{
    State().isAplicationQuit = true;
    // The event outlives this object.
    settingsConnection_.Reset();
}

void GameManager::ApplyPerformanceSettings()
{
    auto& device = Platform::Device::Services();
    // The memory limit is exclusive and the width limit inclusive: 700 MB is not low memory, while
    // a width of 1200 pixels already halves the textures. With 700 MB and 1201 pixels the limit is
    // 0, with 699 MB it is 1 at any width.
    lowMemory = device.SystemMemorySize() < LowMemoryLimitMb;
    const auto* camera = Platform::Camera::Main();
    // Without a main camera the screen's width stands in for the camera's.
    const int pixelWidth = camera ? camera->PixelWidth() : Platform::Screen::Get().Width();
    device.SetGlobalTextureLimit(pixelWidth <= HalfResolutionMaxPixelWidth || lowMemory ? 1 : 0);
}

void GameManager::AddInputSource()
{
    using Kind = Platform::InputSource::Kind;
    // The kind is chosen once, and touch wins: a device that reports touch support gets no mouse
    // source here.
    const bool touch = Platform::Device::Services().TouchSupported();
    auto& source = GetGameObject().AddComponent<Platform::InputSource>(touch ? Kind::TouchScreen : Kind::Mouse);
    source.disableOnOtherPlatforms = false;
    source.SetEnabled(true);
}

void GameManager::LoadSettings()
{
    auto loaded = Utils::SerializationExtensions::LoadFromPlayerPrefs<Guitar::Settings>(SettingsKey);
    // Called on an lvalue, value_or copies, so the loaded record can still be examined below.
    // Nothing stored means a default record and no damage report.
    settings = loaded.value_or(Guitar::Settings{});
    if (loaded && !loaded->values) {
        Utils::SerializationExtensions::KeepDamaged(SettingsKey, "Settings hold no <values>; they take their defaults");
    }
    // Only what cannot be read takes its default; everything else the user had stays. A new record gets
    // its defaults at the first read. The count stops at its largest value rather than wrap.
    settings.RepairValues();
    const std::int32_t launches = settings.GetIntValue(Names::LaunchCounter);
    settings.SetValue(Names::LaunchCounter,
                      launches < std::numeric_limits<std::int32_t>::max() ? launches + 1 : launches);
    SaveSettings();
    // Connected only after the first save, so the event cannot store the record while it is still
    // being repaired and counted. It comes before FxSettingsManager::Init, so a change announced
    // there is saved.
    settingsConnection_ = Guitar::Settings::OnSettingsChange.Connect(this, &GameManager::SaveSettings);
    FxSettingsManager::Init();
}

// ------------------------------------------------------------------------------------------- access

Guitar::GuitarAudioManager& GameManager::GuitarAudioManager()
{
    if (auto* cached = guitarAudioManager.Get()) {
        return *cached;
    }
    auto& added = GetGameObject().AddComponent<Guitar::GuitarAudioManager>();
    guitarAudioManager = &added;
    return added;
}

QuorvelGUI::GUISceneManager* GameManager::GuiInstance()
{
    // The reference is checked at each call, since the GUI manager belongs to its scene and can
    // disappear with it. A failed search is not remembered, so the next call searches and logs
    // again.
    if (auto* cached = guiInstance.Get()) {
        return cached;
    }
    guiInstance = Platform::Engine::Get().FindObjectOfType<QuorvelGUI::GUISceneManager>();
    if (!guiInstance) {
        Platform::Log::Error("GUISceneManager not found in scene");
    }
    return guiInstance.Get();
}

Platform::GameObject& GameManager::SpecialEffectsContainer()
{
    if (auto* cached = specialEffectsContainer.Get()) {
        return *cached;
    }
    auto& engine = Platform::Engine::Get();
    auto* container = engine.FindObject(SpecialEffectsContainerName);
    if (!container) {
        container = &engine.CreateObject(std::string(SpecialEffectsContainerName));
    }
    specialEffectsContainer = container;
    return *container;
}

LoadingScreenController* GameManager::LoadingScreen()
{
    if (auto* cached = loadingScreen.Get()) {
        return cached;
    }
    auto& engine = Platform::Engine::Get();
    // A hidden loading screen counts: making a second one would leave the first behind.
    auto* found = engine.FindObjectOfType<LoadingScreenController>(true);
    if (!found) {
        if (const auto* source = Platform::Resources::LoadTemplate(std::string(PREFAB_LOADING_SCREEN_PATH))) {
            found = engine.Instantiate(*source).GetComponent<LoadingScreenController>();
        }
        if (!found) {
            Platform::Log::Error("Loading screen prefab not found in resources path: " +
                                 std::string(PREFAB_LOADING_SCREEN_PATH));
        }
    }
    // After a failure this stays empty and the next call tries again; callers have to test the
    // result for nullptr.
    loadingScreen = found;
    return found;
}

// ------------------------------------------------------------------------------------------- scenes

void GameManager::LoadScene(Scenes scene, bool showLoadingScreen)
{
    if (scene == currentScene) {
        return;
    }
    if (showLoadingScreen) {
        // The sounds are stopped before the jingle starts, or the jingle would be silenced too.
        // The banner hidden here returns in HideLoadingScreen, when a play scene is active.
        GuitarAudioManager().StopAllSounds();
        Platform::Device::Ads().HideBanner();
        if (auto* screen = LoadingScreen()) {
            screen->GetGameObject().SetActive(true);
        }
        GuitarAudioManager().PlayRandomJingle();
    }
    auto& engine = Platform::Engine::Get();
    switch (scene) {
    case Scenes::SoloModeScene:
    case Scenes::ChordModeScene:
        // Just the two play modes are remembered, so a visit to the credits or the other apps
        // leaves the mode to return to unchanged.
        settings.SetValue(Names::LastOpenMode, SceneName(scene));
        SaveSettings();
        break;
    case Scenes::MoreAppsScene:
    case Scenes::CreditsScene: break;
    case Scenes::SplashScreenScene:
        // Never requested: the splash is only the first scene.
        return;
    }
    // currentScene moves on only when the engine accepts the load. After a refusal the same scene
    // can be asked for again, instead of being ignored as the current one.
    if (engine.LoadScene(std::string(SceneName(scene)))) {
        currentScene = scene;
    } else if (showLoadingScreen) {
        // No scene-loaded notice will come to take the loading screen away (the engine logged why).
        HideLoadingScreen();
    }
}

void GameManager::LoadLastOpenModeScene(bool showLoadingScreen)
{
    // Anything but solo mode's exact name, including an empty or unknown text, leads to chord
    // mode.
    const bool solo = settings.GetStringValue(Names::LastOpenMode) == SceneName(Scenes::SoloModeScene);
    LoadScene(solo ? Scenes::SoloModeScene : Scenes::ChordModeScene, showLoadingScreen);
}

void GameManager::OnLevelFinishedLoading(const std::string&)
{
    // The loading screen stays up until the advertising service runs this callback. It may run
    // after the manager is gone, so it holds a Ref and does nothing once that is empty, where a
    // plain `this` would dangle.
    Platform::Device::Ads().TryShowFullScreenAd(
        [self = Platform::Ref<GameManager>(this)] {
            if (auto* manager = self.Get()) {
                manager->HideLoadingScreen();
            }
        },
        false);
}

void GameManager::HideLoadingScreen()
{
    if (auto* screen = LoadingScreen()) {
        screen->Hide();
    }
    // The engine's active scene decides, not currentScene, so a failed attempt to leave a play
    // scene brings its banner back.
    const auto& active = Platform::Engine::Get().ActiveSceneName();
    if (active == SceneName(Scenes::ChordModeScene) || active == SceneName(Scenes::SoloModeScene)) {
        Platform::Device::Ads().ShowBanner();
    }
}

// ------------------------------------------------------------------------------------------- others

void GameManager::SaveSettings() { Utils::SerializationExtensions::SaveToPlayerPrefs(settings, SettingsKey); }

void GameManager::OpenURL(std::string_view url)
{
    if (url.empty()) {
        return;
    }
    Platform::Device::Services().OpenURL(url);
    // One watcher serves every open link: a running one keeps going while links are pending, so a
    // second would only compete for the same failures.
    if (!IsTaskRunning(linkWatchTask)) {
        linkWatchTask = StartTask(WatchOpenedLinks());
    }
}

// An opener may take a while to say how it went; a few looks a second are enough and keep the frame
// loop free to rest.
Platform::Task GameManager::WatchOpenedLinks()
{
    auto& device = Platform::Device::Services();
    while (true) {
        // Failures are taken before the pending check; the other way round, a failure of the last
        // link would end the task unannounced. Several failures found in one look share one
        // message.
        if (!device.TakeFailedLinks().empty()) {
            ShowLinkFailed();
        }
        if (!device.LinksPending()) {
            co_return;
        }
        co_await Platform::Seconds{LinkWatchInterval};
    }
}

void GameManager::ShowLinkFailed()
{
    // The text's id is itself readable, so it is shown when no localized text is found.
    ShowMessage(Utils::Localization::LocalizationManager::Instance()
                    .GetStringFromResources(LinkFailedTextId)
                    .value_or(std::string(LinkFailedTextId)));
}

void GameManager::ShowMessage(const std::string& text)
{
    if (!messageTemplate) {
        return;
    }
    const auto* camera = Platform::Camera::Main();
    const Platform::Vector3 at = camera ? camera->GetGameObject().Position() : Platform::Vector3{};
    // Placed at the camera's x and y but on the plane z = 0: a camera at (3, 2, -10) puts the
    // message at (3, 2, 0). Without a camera it appears at the origin.
    auto& spawned = Platform::ObjectPool::Spawn(*messageTemplate, Platform::Vector3{at.x, at.y, 0});
    if (auto* message = spawned.GetComponent<UIMessage>()) {
        // A pooled object may have shown another text before, so the text is set at every spawn.
        message->Init(text);
    }
}

void GameManager::DeviceChange_OnOrientationChange(Platform::DeviceOrientation orientation)
{
    // Recorded only: nothing reads it and nothing subscribes it.
    lastOrientation = orientation;
}

} // namespace Quorvel::Guitar
