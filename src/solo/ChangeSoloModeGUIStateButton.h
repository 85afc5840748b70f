#pragma once

#include "ui/UIAnimatedButtonClick.h"

namespace Quorvel::Guitar {

/// The solo screen's layout switch: its clip flips its look between the two layouts. The look follows
/// the layout the screen shows, so a press that slides off (no click, no change of layout) leaves it.
class ChangeSoloModeGUIStateButton : public QuorvelGUI::UIAnimatedButtonClick {
protected:
    void Start() override;
    bool PlaysOnPress() const override { return false; }
    void ButtonClick() override;

private:
    /// Plays the clip when the look differs from the screen's layout.
    void ShowGuiState();
};

} // namespace Quorvel::Guitar
