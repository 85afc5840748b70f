#pragma once

#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "ui/UIBaseButton.h"

namespace Quorvel::Guitar {

/// The credits screen: its buttons lead back to the last play mode or out to the maker's pages and the
/// app's store page (OutgoingLinks; the scene leaves out a button whose address is empty); the back key
/// leads back too.
class CreditsGUIManager : public Platform::Component {
public:
    /// Acts on a click of one of the screen's buttons, told apart by their object names.
    void UIButtonTouchHandler(QuorvelGUI::UIBaseButton* sender, const QuorvelGUI::ButtonClickedArgs& eventArgs);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBackKey();

    Platform::Connection buttonClicked_;
    Platform::Connection backKey_;
};

} // namespace Quorvel::Guitar
