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
    return touchSource ? touchId != 0 : touchId == 0;
}

} // namespace Platform
