#pragma once

#include "ui/UIAnimatedButtonClick.h"

namespace Quorvel::Guitar {

/// The solo screen's layout switch: its clip flips its look between the two layouts, so before its
/// first frame it plays once when the screen shows the toolbar.
class ChangeSoloModeGUIStateButton : public QuorvelGUI::UIAnimatedButtonClick {
protected:
    void Start() override;
};

} // namespace Quorvel::Guitar
