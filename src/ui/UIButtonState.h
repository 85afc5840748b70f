#pragma once

#include "platform/core/Connection.h"
#include "platform/core/Object.h"
#include "platform/input/Gesture.h"
#include "platform/input/PanGesture.h"
#include "ui/UIBaseButton.h"

namespace Quorvel::QuorvelGUI {

/// A button that switches between NORMAL and ENABLE on each press and clicks at once.
class UIButtonState : public UIBaseButton {
public:
    /// Toggles and clicks, unless DISABLE.
    void TouchDown(const Platform::TouchHit& hit) override;
    /// The rest of the drag goes unreported.
    void TouchMove(const Platform::TouchHit& hit) override;
    void TouchUp(const Platform::TouchHit& hit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Finds the gestures on the button's object.
    void Awake() override;

private:
    void OnPressed(Platform::Gesture& gesture);
    void OnReleased(Platform::Gesture& gesture);
    void OnPanned(Platform::Gesture& gesture);
    void SetPanEnabled(bool enabled);

    Platform::Ref<Platform::PressGesture> pressGesture;
    Platform::Ref<Platform::ReleaseGesture> releaseGesture;
    Platform::Ref<Platform::PanGesture> panGesture;
    Platform::Connection pressConnection;
    Platform::Connection releaseConnection;
    Platform::Connection panConnection;
};

} // namespace Quorvel::QuorvelGUI
