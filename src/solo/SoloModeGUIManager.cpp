/*
 * Runs the solo screen's two layouts, its back key and its button actions. Awake finds the scene
 * objects, reads the stored layout and applies it; Start then loads the sounds. Later layout
 * changes go through ChangeUIMode, which stores the new state and calls RefreshGUIState to switch
 * the two UI objects and have the camera fit itself again. Escape events are handled only while
 * their connection, made in OnEnable, is held.
 */
#include "solo/SoloModeGUIManager.h"

#include "app/GameManager.h"
#include "app/RateUsManager.h"
#include "app/Settings.h"
#include "app/SettingsPanel.h"
#include "audio/GuitarAudioManager.h"
#include "guitar/GuitarModel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "solo/SoloModeCamera.h"
#include "ui/UIBaseButton.h"
#include "ui/UIDownMenuButton.h"
#include "ui/UIEscapeAction.h"

namespace Quorvel::Guitar {

namespace {
using Names = Settings::SettingsValuesNames;
using Actions = QuorvelGUI::GUIModel::GuiActions;
} // namespace

void SoloModeGUIManager::Awake()
{
    auto& self = GetGameObject();
    downMenuButton = self.GetComponentInChildren<UIDownMenuButton>(true);
    soloModeNormalUI = self.Find("SoloModeNormalUI");
    soloModeFullScreenUI = self.Find("SoloModeFullScreenUI");
    auto& engine = Platform::Engine::Get();
    soloModeCamera = engine.FindObjectOfType<SoloModeCamera>();
    if (const auto* model = engine.FindObjectOfType<GuitarModel>()) {
        fretsInfoNumbers = model->GetGameObject().Find("FretsInfoNumbers");
    }

    // The whole solo-mode screen moves with the view.
    if (auto* camera = soloModeCamera.Get()) {
        self.SetParent(&camera->GetGameObject());
    }

    // Without settings the layout stays Normal, the member's initial value.
    if (auto* settings = Settings::Instance()) {
        currentGuiState = static_cast<GuiStates>(settings->GetIntValue(Names::SoloModeGuiState));
    }
    // Needs the look-ups and the stored state above, since it uses both.
    RefreshGUIState();
    RateUsManager::CheckShowPopUp();
}

void SoloModeGUIManager::OnEnable()
{
    escape_ = QuorvelGUI::UIEscapeAction::OnEscape.Connect(this, &SoloModeGUIManager::Escape);
}

void SoloModeGUIManager::OnDisable() { escape_.Reset(); }

void SoloModeGUIManager::Escape()
{
    if (CloseRatingPopUp()) {
        return;
    }
    auto& engine = Platform::Engine::Get();
    auto* menu = downMenuButton.Get();
    // Both flags are read before anything closes, so one press can close the menu and the panel
    // together.
    const bool menuOpen = menu && menu->IsOpen();
    // The panel is only looked at, never made, by the back key.
    auto* panel = engine.FindObjectOfType<SettingsPanel>(true);
    // A panel that exists but is hidden does not count as a layer to close.
    const bool panelShown = panel && panel->IsActiveAndEnabled();
    if (!menuOpen && !panelShown) {
        ToggleExitPopUp();
        return;
    }
    if (menuOpen) {
        menu->RewindAnimation();
    }
    if (panelShown) {
        panel->Close();
    }
}

void SoloModeGUIManager::Start()
{
    GuitarAudioManager::LoadSounds();
    if (auto* manager = GameManager::Instance()) {
        manager->GuitarAudioManager().LoadGuitarSoundsPackage(GuitarAudioManager::GuitarSoundsPackage::LIGHT);
    }
}

void SoloModeGUIManager::RefreshGUIState()
{
    auto* normal = soloModeNormalUI.Get();
    auto* fullScreen = soloModeFullScreenUI.Get();
    if (currentGuiState == GuiStates::Normal) {
        if (normal) {
            normal->SetActive(true);
        }
        if (fullScreen) {
            fullScreen->SetActive(false);
        }
    } else if (currentGuiState == GuiStates::FullScreen) {
        if (normal) {
            normal->SetActive(false);
        }
        if (fullScreen) {
            fullScreen->SetActive(true);
        }
    }
    // The camera asks this manager for CurrentGuiState while sizing itself, so the state must be
    // final by now. Normal adds toolbar height to the view; FullScreen leaves room for the banner
    // alone.
    if (auto* camera = soloModeCamera.Get()) {
        camera->RefreshCameraState();
    }
}

void SoloModeGUIManager::ChangeUIMode()
{
    if (currentGuiState == GuiStates::Normal) {
        currentGuiState = GuiStates::FullScreen;
    } else if (currentGuiState == GuiStates::FullScreen) {
        currentGuiState = GuiStates::Normal;
    }
    // Stored as 0 for Normal or 1 for FullScreen, the number Awake casts back. Without settings
    // the switch still happens but is not kept.
    if (auto* settings = Settings::Instance()) {
        settings->SetValue(Names::SoloModeGuiState, static_cast<std::int32_t>(currentGuiState));
    }
    RefreshGUIState();
}

void SoloModeGUIManager::ShowHideFretNumbers()
{
    if (auto* numbers = fretsInfoNumbers.Get()) {
        numbers->SetActive(!numbers->ActiveSelf());
    }
}

void SoloModeGUIManager::UIButtonTouchHandler(QuorvelGUI::UIBaseButton* sender)
{
    // A true result from the shared handler ends the matter, so an action is not carried out
    // twice.
    if (!sender || HandleSharedAction(*sender)) {
        return;
    }
    // With no default label, a compiler that checks enum switches can point out an action added
    // later but not listed here.
    switch (sender->buttonClickAction) {
    case Actions::ChangeUIMode: ChangeUIMode(); break;
    case Actions::ShowHideFretNumbers: ShowHideFretNumbers(); break;
    case Actions::Settings:
        if (auto* panel = SettingsPanel::Instance()) {
            panel->ShowHide();
        }
        // The menu is rewound whether or not a settings panel was available.
        if (auto* menu = downMenuButton.Get()) {
            menu->RewindAnimation();
        }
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
    case Actions::Folders:
    case Actions::Metronome:
    case Actions::ChordsLibrary:
    case Actions::DownMenuButton: break;
    }
}

} // namespace Quorvel::Guitar
