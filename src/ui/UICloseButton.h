#pragma once

#include "platform/core/Object.h"
#include "ui/IPopUpInterface.h"
#include "ui/UIButtonClick.h"

namespace Quorvel::QuorvelGUI {

/// Closes the pop-up it sits in.
class UICloseButton : public UIButtonClick {
public:
    /// The first pop-up on the button's object or its ancestors, found on creation.
    Platform::Ref<IPopUpInterface> popUp;

protected:
    void Awake() override;
    void ButtonClick() override;
};

} // namespace Quorvel::QuorvelGUI
