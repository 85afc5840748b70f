#include "platform/input/InputSource.h"

namespace Platform {

bool InputSource::Accepts(int touchId, bool deviceHasTouch) const
{
    if (!IsActiveAndEnabled()) {
        return false;
    }
    const bool touchSource = kind == Kind::TouchScreen;
    if (disableOnOtherPlatforms && touchSource != deviceHasTouch) {
        return false;
    }
    // A touch screen source also takes the mouse: a laptop with a touch screen has both, and on a phone
    // the backend drops the mouse events it synthesizes from touches, so nothing arrives twice.
    return touchSource || touchId == 0;
}

} // namespace Platform
