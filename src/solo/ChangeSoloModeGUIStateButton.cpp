/*
 * Runs the base class's start first, then plays the animation if a SoloModeGUIManager is found and
 * its state is Normal.
 */
#include "solo/ChangeSoloModeGUIStateButton.h"

#include "platform/core/Engine.h"
#include "solo/SoloModeGUIManager.h"

namespace Quorvel::Guitar {

void ChangeSoloModeGUIStateButton::Start()
{
    UIAnimatedButtonClick::Start();
    const auto* gui = Platform::Engine::Get().FindObjectOfType<SoloModeGUIManager>();
    if (gui && gui->CurrentGuiState() == SoloModeGUIManager::GuiStates::Normal) {
        PlayAnimation();
    }
}

} // namespace Quorvel::Guitar
