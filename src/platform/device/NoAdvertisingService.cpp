/*
 * Runs the given callback before returning and ignores the other arguments; an empty callback is
 * skipped, since calling it would throw.
 */
#include "platform/device/NoAdvertisingService.h"

namespace Platform {

void NoAdvertisingService::InitializeBehindSplash(Callback onInitialized, float, bool, float, bool)
{
    if (onInitialized) {
        onInitialized();
    }
}

void NoAdvertisingService::TryShowFullScreenAd(Callback onClosed, bool)
{
    if (onClosed) {
        onClosed();
    }
}

} // namespace Platform
