#pragma once

#include "platform/core/Component.h"

namespace Platform {

/// Lets touches reach the gestures. The mouse source takes touch 0 (the mouse); the touch-screen source
/// takes the fingers (touch 1 and up) and the mouse. Without an enabled source no gesture reports anything.
class InputSource : public Component {
public:
    enum class Kind { Mouse, TouchScreen };

    explicit InputSource(Kind kind = Kind::Mouse) : kind(kind) { }

    Kind kind;
    /// When set, the source does nothing on a device of the other kind (a mouse source on a touch device).
    bool disableOnOtherPlatforms = true;

    /// Whether this source passes the touch on, on the current device.
    bool Accepts(int touchId, bool deviceHasTouch) const;
};

} // namespace Platform
