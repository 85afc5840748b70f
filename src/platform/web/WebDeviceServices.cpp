/*
 * Adds the browser's count of touch points to SDL's answer on touch support.
 */
#include "platform/web/WebDeviceServices.h"

#include <emscripten.h>

namespace Platform {

bool WebDeviceServices::TouchSupported() const
{
    return SdlDeviceServices::TouchSupported() || EM_ASM_INT({ return navigator.maxTouchPoints > 0 ? 1 : 0; }) != 0;
}

} // namespace Platform
