#pragma once

#include "platform/core/Object.h"
#include "ui/IPopUpInterface.h"
#include "ui/UIButtonClick.h"

namespace Quorvel::QuorvelGUI {

/// A click button inside a pop-up: its click also tells the pop-up which button it was, by the
/// button's object name.
class UIButtonPopUp : public UIButtonClick {
public:
    /// The first pop-up on the button's object or its ancestors, looked up on first use.
    IPopUpInterface* PopUpManager();

protected:
    void ButtonClick() override;

    Platform::Ref<IPopUpInterface> popUpManager;
};

} // namespace Quorvel::QuorvelGUI
