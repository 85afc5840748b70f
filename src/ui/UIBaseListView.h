#pragma once

#include "platform/core/Component.h"
#include "platform/input/Touch.h"

namespace Quorvel::QuorvelGUI {

/// A scrollable list of rows. A button inside a list hands its touches to it so that a drag that starts
/// on a button can still scroll the list.
class UIBaseListView : public Platform::Component {
public:
    /// The finger that went down on a button in the list lifted.
    virtual void TouchUp(const Platform::TouchHit& hit) = 0;
    /// A touch went down on a button in the list: the list takes note of it and holds still.
    virtual void BlockListMoving(const Platform::TouchHit& hit) = 0;
    /// The finger moved on a button in the list: the list may move again.
    virtual void UnblockListMoving(const Platform::TouchHit& hit, bool onTouch = true) = 0;
};

} // namespace Quorvel::QuorvelGUI
