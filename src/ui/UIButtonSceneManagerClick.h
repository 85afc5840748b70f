#pragma once

#include "app/GUISceneManager.h"
#include "platform/core/Object.h"
#include "ui/UIButtonClick.h"

namespace Quorvel::QuorvelGUI {

/// A click button whose click goes to the scene's GUI manager, which acts on `buttonClickAction`.
class UIButtonSceneManagerClick : public UIButtonClick {
protected:
    /// Also finds the scene's GUI manager.
    void OnEnable() override;
    /// Hands the button to the GUI manager, whatever its state; ButtonClicked is not raised.
    void ButtonClick() override;

    Platform::Ref<GUISceneManager> guiSceneManager;
};

} // namespace Quorvel::QuorvelGUI
