#include "chords/ChordModeGUIManager.h"

#include "app/GameManager.h"
#include "app/RateUsManager.h"
#include "app/RateUsPopUp.h"
#include "app/SettingsPanel.h"
#include "audio/GuitarAudioManager.h"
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
    FindChordsPanel();
    guitarModel = engine.FindObjectOfType<GuitarModel>();
    RateUsManager::CheckShowPopUp();
}

void ChordModeGUIManager::Start()
{
    GuitarAudioManager::LoadSounds();
    if (auto* manager = GameManager::Instance()) {
        manager->GuitarAudioManager().LoadGuitarSoundsPackage(GuitarAudioManager::GuitarSoundsPackage::LIGHT);
    }
    if (const auto* model = guitarModel.Get()) {
        messageInfo = model->messageInfo;
    }
}

void ChordModeGUIManager::OnEnable()
{
    escape_ = QuorvelGUI::UIEscapeAction::OnEscape.Connect(this, &ChordModeGUIManager::Escape);
}

void ChordModeGUIManager::OnDisable() { escape_.Reset(); }

void ChordModeGUIManager::SpawnMessageInfo(const std::string& message)
{
    if (!messageInfo) {
        Platform::Log::Error("Message template not found in GuitarModel");
        return;
    }
    auto& spawned = Platform::ObjectPool::Spawn(*messageInfo, Platform::Vector3{0, 0, 0});
    spawnedMessageInfo = spawned.GetComponent<UIMessage>();
    if (auto* info = spawnedMessageInfo.Get()) {
        info->Init(message);
    }
}

void ChordModeGUIManager::FindChordsPanel()
{
    // Looked for again while missing, so a panel that joins the scene later is found on first use.
    if (chordsPanel) {
        return;
    }
    if (auto* panel = Platform::Engine::Get().FindObject(ChordsPanelName)) {
        chordsPanel = IPopUpInterface::FindInParents(*panel);
        libraryScreen_ = panel->Find(LibraryScreenName);
    }
}

bool ChordModeGUIManager::IsLibraryOpen()
{
    FindChordsPanel();

    const auto* screen = libraryScreen_.Get();
    return screen && screen->ActiveInHierarchy();
}

void ChordModeGUIManager::ShowLibrary()
{
    FindChordsPanel();
    if (auto* panel = chordsPanel.Get()) {
        panel->Show();
    }
}

void ChordModeGUIManager::CloseLibrary()
{
    FindChordsPanel();
    if (auto* panel = chordsPanel.Get()) {
        panel->Close();
    }
}

void ChordModeGUIManager::Escape()
{
    auto& engine = Platform::Engine::Get();
    if (auto* rateUs = engine.FindObjectOfType<RateUsPopUp>()) {
        rateUs->Close();
        return;
    }
    auto* menu = downMenuButton.Get();
    const bool menuOpen = menu && menu->IsOpen();
    const bool libraryOpen = IsLibraryOpen();
    // The panel is only looked at, never made, by the back key.
    auto* settings = engine.FindObjectOfType<SettingsPanel>(true);
    const bool settingsShown = settings && settings->IsActiveAndEnabled();
    if (!menuOpen && !libraryOpen && !settingsShown) {
        ToggleExitPopUp();
        return;
    }
    if (menuOpen) {
        menu->RewindAnimation();
    }
    if (libraryOpen) {
        CloseLibrary();
    }
    if (settingsShown) {
        settings->Hide();
    }
}

void ChordModeGUIManager::UIButtonTouchHandler(QuorvelGUI::UIBaseButton* sender)
{
    if (!sender || HandleSharedAction(*sender)) {
        return;
    }
    auto* menu = downMenuButton.Get();
    switch (sender->buttonClickAction) {
    case Actions::Settings:
        CloseLibrary();
        if (auto* panel = SettingsPanel::Instance()) {
            panel->ShowHide();
        }
        if (menu) {
            menu->RewindAnimation();
        }
        break;
    case Actions::ChordsLibrary:
        if (auto* panel = SettingsPanel::Instance()) {
            panel->Hide();
        }
        ShowLibrary();
        if (menu) {
            menu->RewindAnimation();
        }
        break;
    case Actions::DownMenuButton:
        if (auto* panel = Platform::Engine::Get().FindObjectOfType<SettingsPanel>(true)) {
            panel->Close();
        }
        CloseLibrary();
        break;
    // Handled by the base above.
    case Actions::MoreApps:
    case Actions::ChangePlayMode:
    case Actions::AboutUs:
    case Actions::Survey:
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
