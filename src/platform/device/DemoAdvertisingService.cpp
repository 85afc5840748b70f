/*
 * Answers start-up and full-screen requests by running the callback inside the call, and works out
 * the banner's height in camera units from its pixel height.
 */
#include "platform/device/DemoAdvertisingService.h"

#include <algorithm>

namespace Platform {

DemoAdvertisingService::DemoAdvertisingService(float bannerHeightPixels, PixelsToCameraUnits pixelsToCameraUnits,
                                               BannerEdge edge)
    : bannerHeightPixels_(std::max(0.0f, bannerHeightPixels)),
      pixelsToCameraUnits_(std::move(pixelsToCameraUnits)),
      edge_(edge)
{ }

void DemoAdvertisingService::SetPixelsToCameraUnits(PixelsToCameraUnits pixelsToCameraUnits)
{
    pixelsToCameraUnits_ = std::move(pixelsToCameraUnits);
}

void DemoAdvertisingService::InitializeBehindSplash(Callback onInitialized, float, bool, float, bool)
{
    // Calling an empty std::function throws, so a request without a callback is simply skipped.
    if (onInitialized) {
        onInitialized();
    }
}

void DemoAdvertisingService::TryShowFullScreenAd(Callback onClosed, bool)
{
    if (onClosed) {
        onClosed();
    }
}

float DemoAdvertisingService::TotalBannerHeight() const
{
    // Converted at each query, so a replaced conversion takes effect with the next one.
    return pixelsToCameraUnits_ ? pixelsToCameraUnits_(bannerHeightPixels_) : 0.0f;
}

} // namespace Platform
