/*
 * Keeps the button's clip in step with the solo screen's layout, comparing the two at start and
 * after each click.
 */
#include "solo/ChangeSoloModeGUIStateButton.h"

#include "platform/core/Engine.h"
#include "solo/SoloModeGUIManager.h"

namespace Quorvel::Guitar {

void ChangeSoloModeGUIStateButton::Start()
{
    UIAnimatedButtonClick::Start();
    ShowGuiState();
}

void ChangeSoloModeGUIStateButton::ButtonClick()
{
    UIAnimatedButtonClick::ButtonClick();
    ShowGuiState();
}

void ChangeSoloModeGUIStateButton::ShowGuiState()
{
    const auto* gui = Platform::Engine::Get().FindObjectOfType<SoloModeGUIManager>();
    if (!gui) {
        return;
    }
    // The clip's played half shows the toolbar layout's icon.
    const bool toolbarShown = gui->CurrentGuiState() == SoloModeGUIManager::GuiStates::Normal;
    // Playing only on a mismatch keeps a repeated call from flipping a correct look.
    if (IsOpen() != toolbarShown) {
        PlayAnimation();
    }
}

} // namespace Quorvel::Guitar
