#pragma once

#include "platform/device/AdvertisingService.h"

namespace Platform {

/// Shows no ads: every request is answered at once, inside the call, and no banner takes room.
class NoAdvertisingService final : public AdvertisingService {
public:
    void InitializeBehindSplash(Callback onInitialized, float maxWaitSeconds, bool showFullScreenAfterInit,
                                float minSecondsBetweenFullScreenAds, bool designedForFamilies) override;
    void HideBanner() override { }
    void ShowBanner() override { }
    void TryShowFullScreenAd(Callback onClosed, bool force) override;
    bool CanShowBanner() const override { return false; }
    float TotalBannerHeight() const override { return 0.0f; }
};

} // namespace Platform
