#pragma once

#include "platform/core/Component.h"

#include <string>
#include <string_view>

namespace Quorvel::QuorvelGUI {

class UIBaseButton;

/// The base of each play scene's GUI manager: the scene's buttons hand their clicks to it.
class GUISceneManager : public Platform::Component {
public:
    /// Called by a scene-manager button when it is clicked, with the button itself as the sender.
    virtual void UIButtonTouchHandler(UIBaseButton* sender) = 0;

protected:
    /// The actions both play screens share: the links out (OutgoingLinks; an empty one opens nothing), the play-mode change (from a play-mode
    /// button only) and the credits. False for any other action.
    static bool HandleSharedAction(UIBaseButton& sender);
    /// Closes the exit pop-up if one is open, else opens one from its template.
    static void ToggleExitPopUp();
    /// Closes the rating pop-up if one is open: the back key's first answer on both play screens.
    /// False when none is open.
    static bool CloseRatingPopUp();
    /// Starts a take, or ends the one running and says where it went.
    static void ToggleTake();
};

} // namespace Quorvel::QuorvelGUI
