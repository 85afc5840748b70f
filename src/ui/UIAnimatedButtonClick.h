#pragma once

#include "platform/core/Connection.h"
#include "platform/core/Object.h"
#include "platform/input/Gesture.h"
#include "platform/render/Animation.h"
#include "ui/UIButtonSceneManagerClick.h"

namespace Quorvel::QuorvelGUI {

/// A scene-manager button that opens and closes a menu with one clip: the press plays the clip
/// backward from its end to open and forward to close; the release without movement clicks.
class UIAnimatedButtonClick : public UIButtonSceneManagerClick {
public:
    /// Whether the menu is open.
    bool IsOpen() const { return played; }
    /// Opens a closed menu, closes an open one.
    void PlayAnimation();
    /// Closes the menu if it is open; nothing otherwise.
    virtual void RewindAnimation();

protected:
    /// Also finds the menu's animation (on the parent or below) and lets every press toggle it.
    void OnEnable() override;
    void OnDisable() override;
    /// Whether a press plays the clip; a button whose clip shows a state that only its click changes
    /// plays it itself once the click has done so.
    virtual bool PlaysOnPress() const { return true; }

    bool played = false;
    Platform::Ref<Platform::Animation> animation;

private:
    void OnPressedPlayAnimation(Platform::Gesture& gesture);
    Platform::AnimationState* DefaultClipState();

    Platform::Connection playConnection;
};

} // namespace Quorvel::QuorvelGUI
