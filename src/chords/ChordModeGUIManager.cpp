/*
 * Routes the chord scene's menu clicks and the back key to the menu, the chord library and the
 * settings panel, and shows one message at a time. Awake finds the scene's objects and Start takes
 * the message template from the guitar model found there, so messages can appear only once Start
 * has run. The settings panel is reached in two ways: a search that only looks for it, and
 * Instance, which may make it and is used just where the user asks for the settings.
 */
#include "chords/ChordModeGUIManager.h"

#include "app/GameManager.h"
#include "app/RateUsManager.h"
#include "app/SettingsPanel.h"
#include "audio/GuitarAudioManager.h"
#include "chords/ChordsPanel.h"
#include "chords/UIMessage.h"
#include "guitar/GuitarModel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "ui/UIBaseButton.h"
#include "ui/UIDownMenuButton.h"
#include "ui/UIEscapeAction.h"

namespace Quorvel::Guitar {

namespace {
using Actions = QuorvelGUI::GUIModel::GuiActions;
} // namespace

void ChordModeGUIManager::Awake()
{
    auto& engine = Platform::Engine::Get();
    downMenuButton = GetGameObject().GetComponentInChildren<UIDownMenuButton>(true);
    // Called for its side effect: it fills the reference early. If the panel is not found yet, the
    // next call searches again.
    Panel();
    guitarModel = engine.FindObjectOfType<GuitarModel>();
    RateUsManager::CheckShowPopUp();
}

void ChordModeGUIManager::Start()
{
    GuitarAudioManager::LoadSounds();
    if (auto* manager = GameManager::Instance()) {
        manager->GuitarAudioManager().LoadGuitarSoundsPackage(GuitarAudioManager::GuitarSoundsPackage::LIGHT);
    }
    // Without a model the template stays null, and each message then ends as an error in the log.
    if (const auto* model = guitarModel.Get()) {
        messageInfo = model->messageInfo;
    }
}

void ChordModeGUIManager::OnEnable()
{
    escape_ = QuorvelGUI::UIEscapeAction::OnEscape.Connect(this, &ChordModeGUIManager::Escape);
}

// Dropping the connection keeps the back key from reaching a disabled manager.
void ChordModeGUIManager::OnDisable() { escape_.Reset(); }

void ChordModeGUIManager::SpawnMessageInfo(const std::string& message)
{
    if (!messageInfo) {
        Platform::Log::Error("Message template not found in GuitarModel");
        return;
    }
    // Two messages in one place read as neither: the new one takes the old one's place.
    if (auto* shown = spawnedMessageInfo.Get(); shown && shown->GetGameObject().ActiveSelf()) {
        shown->Dismiss();
    }
    auto& spawned = Platform::ObjectPool::Spawn(*messageInfo, Platform::Vector3{0, 0, 0});
    spawnedMessageInfo = spawned.GetComponent<UIMessage>();
    // The spawned object may lack a UIMessage; the reference is then empty, and the overload below
    // attaches no action.
    if (auto* info = spawnedMessageInfo.Get()) {
        info->Init(message);
    }
}

void ChordModeGUIManager::SpawnMessageInfo(const std::string& message, std::function<void()> action, float seconds)
{
    // The message must be spawned first, because the action is attached to the one this call
    // leaves in spawnedMessageInfo. With no template there is none, and the action is dropped.
    SpawnMessageInfo(message);
    if (auto* info = spawnedMessageInfo.Get()) {
        info->Offer(std::move(action), seconds);
    }
}

ChordsPanel* ChordModeGUIManager::Panel()
{
    if (!chordsPanel) {
        chordsPanel = Platform::Engine::Get().FindObjectOfType<ChordsPanel>();
    }
    return chordsPanel.Get();
}

void ChordModeGUIManager::CloseLibrary()
{
    if (auto* panel = Panel()) {
        panel->Close();
    }
}

void ChordModeGUIManager::Escape()
{
    // The rating pop-up uses up the key press, so whatever is open beneath it stays open until the
    // next one.
    if (CloseRatingPopUp()) {
        return;
    }
    auto& engine = Platform::Engine::Get();
    auto* menu = downMenuButton.Get();
    // All three states are read before anything closes, so closing one layer cannot alter the
    // decision about the others. With the menu and the library open, one press closes both and
    // leaves the exit pop-up alone; with nothing open, it toggles the exit pop-up.
    const bool menuOpen = menu && menu->IsOpen();
    auto* library = Panel();
    const bool libraryOpen = library && library->IsOpen();
    // The panel is only looked at, never made, by the back key.
    auto* settings = engine.FindObjectOfType<SettingsPanel>(true);
    // The search can return a panel that is hidden, so being found is not enough to count as
    // shown.
    const bool settingsShown = settings && settings->IsActiveAndEnabled();
    if (!menuOpen && !libraryOpen && !settingsShown) {
        ToggleExitPopUp();
        return;
    }
    if (menuOpen) {
        menu->RewindAnimation();
    }
    if (libraryOpen) {
        library->Close();
    }
    if (settingsShown) {
        settings->Hide();
    }
}

void ChordModeGUIManager::UIButtonTouchHandler(QuorvelGUI::UIBaseButton* sender)
{
    // The null test must come first, as the sender is dereferenced for the shared actions. What
    // the base has handled goes no further.
    if (!sender || HandleSharedAction(*sender)) {
        return;
    }
    auto* menu = downMenuButton.Get();
    // There is no default case, so a compiler with switch warnings on can point out an action
    // added to the enum but not placed here.
    switch (sender->buttonClickAction) {
    case Actions::Settings:
        // The library closes before the settings panel is toggled, so the two do not stand open
        // together; the library case below does the same the other way round.
        CloseLibrary();
        if (auto* panel = SettingsPanel::Instance()) {
            panel->ShowHide();
        }
        if (menu) {
            menu->RewindAnimation();
        }
        break;
    case Actions::ChordsLibrary:
        // Only a panel that exists needs hiding: asking for the instance would make one.
        if (auto* settings = Platform::Engine::Get().FindObjectOfType<SettingsPanel>()) {
            settings->Hide();
        }
        if (auto* panel = Panel()) {
            panel->Show();
        }
        if (menu) {
            menu->RewindAnimation();
        }
        break;
    case Actions::DownMenuButton:
        if (auto* panel = Platform::Engine::Get().FindObjectOfType<SettingsPanel>(true)) {
            // Both panels make way for the menu, whose own animation is left alone here, unlike in
            // the two cases above.
            panel->Close();
        }
        CloseLibrary();
        break;
    // Handled by the base above.
    case Actions::MoreApps:
    case Actions::ChangePlayMode:
    case Actions::AboutUs:
    case Actions::Survey:
    case Actions::Record:
    // Nothing on this screen.
    case Actions::None:
    case Actions::BackAction:
    case Actions::ChangeUIMode:
    case Actions::ShowHideFretNumbers:
    case Actions::Folders:
    case Actions::Metronome: break;
    }
}

} // namespace Quorvel::Guitar
