#pragma once

#include "platform/core/Connection.h"
#include "platform/core/Object.h"
#include "platform/input/Gesture.h"
#include "platform/input/PanGesture.h"
#include "ui/UIBaseButton.h"

namespace Quorvel::QuorvelGUI {

/// A button that acts on release, and only when the finger did not move since the press. It shows
/// the pressed look while held.
class UIButtonClick : public UIBaseButton {
public:
    /// Shows the pressed look, unless DISABLE.
    void TouchDown(const Platform::TouchHit& hit) override;
    /// The first move cancels the click and the pressed look; the rest of the drag goes unreported.
    void TouchMove(const Platform::TouchHit& hit) override;
    /// Back to NORMAL (unless DISABLE); clicks when the finger did not move.
    void TouchUp(const Platform::TouchHit& hit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Finds the gestures on the button's object; touches that began on children do not press it.
    void Awake() override;

public:
    /// The release found no 2D collider under the finger: back to NORMAL, no click.
    virtual void OutOfButtonTouchUp();

protected:
    Platform::Ref<Platform::PressGesture> pressGesture;
    Platform::Ref<Platform::ReleaseGesture> releaseGesture;
    Platform::Ref<Platform::PanGesture> panGesture;
    bool wasPanned = false;

private:
    void OnPressed(Platform::Gesture& gesture);
    void OnReleased(Platform::Gesture& gesture);
    void OnPanned(Platform::Gesture& gesture);
    void SetPanEnabled(bool enabled);

    Platform::Connection pressConnection;
    Platform::Connection releaseConnection;
    Platform::Connection panConnection;
};

} // namespace Quorvel::QuorvelGUI
