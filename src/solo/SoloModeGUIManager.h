#pragma once

#include "app/GUISceneManager.h"
#include "platform/core/Connection.h"
#include "platform/core/Object.h"

#include <cstdint>

namespace Platform {
class GameObject;
}

namespace Quorvel::Guitar {

class SoloModeCamera;
class UIDownMenuButton;

/// The solo-mode scene's GUI manager: it rides under the camera so the screen moves with the view,
/// keeps the stored layout (toolbar shown, or full screen) and sizes the camera for it, and brings the
/// guitar's sounds in when the scene opens.
class SoloModeGUIManager : public QuorvelGUI::GUISceneManager {
public:
    /// Stored as an integer in the setting SoloModeGuiState.
    enum class GuiStates : std::int32_t {
        Normal = 0,
        FullScreen = 1,
    };

    GuiStates CurrentGuiState() const { return currentGuiState; }

    /// Switches between the normal and the full-screen layout and stores the choice.
    void ChangeUIMode();
    /// Shows the fret numbers on the neck if they are hidden, else hides them; not stored.
    void ShowHideFretNumbers();

    void UIButtonTouchHandler(QuorvelGUI::UIBaseButton* sender) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The back key closes one layer: the rating pop-up, else the menu and the settings panel together,
    /// else it opens or closes the exit pop-up.
    void Escape();

    /// Shows the layout of the current state and re-sizes the camera for it.
    void RefreshGUIState();

    GuiStates currentGuiState = GuiStates::Normal;
    Platform::Ref<Platform::GameObject> soloModeNormalUI;
    Platform::Ref<Platform::GameObject> soloModeFullScreenUI;
    Platform::Ref<SoloModeCamera> soloModeCamera;
    Platform::Ref<Platform::GameObject> fretsInfoNumbers;
    Platform::Ref<UIDownMenuButton> downMenuButton;
    Platform::Connection escape_;
};

} // namespace Quorvel::Guitar
