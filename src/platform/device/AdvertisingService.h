#pragma once

#include <functional>

namespace Platform {

/// The calls the app makes to the advertising service. Callbacks run on the main thread, each exactly
/// once per request, also when no ad is shown.
class AdvertisingService {
public:
    using Callback = std::function<void()>;

    virtual ~AdvertisingService() = default;

    /// Starts the service behind the splash screen. `onInitialized` runs once when the start-up is done,
    /// at the latest after `maxWaitSeconds`. `showFullScreenAfterInit`: show a full-screen ad right
    /// after the start-up. `minSecondsBetweenFullScreenAds`: the smallest gap between two full-screen
    /// ads. `designedForFamilies`: the app is aimed at children and families.
    virtual void InitializeBehindSplash(Callback onInitialized, float maxWaitSeconds, bool showFullScreenAfterInit,
                                        float minSecondsBetweenFullScreenAds, bool designedForFamilies) = 0;

    virtual void HideBanner() = 0;
    virtual void ShowBanner() = 0;

    /// Shows a full-screen ad if the service's rules allow one (`force` skips the minimum gap).
    /// `onClosed` runs once, when the ad is closed or when none is shown.
    virtual void TryShowFullScreenAd(Callback onClosed, bool force) = 0;

    /// Whether a banner may be shown at all (layouts leave room for it only then).
    virtual bool CanShowBanner() const = 0;
    /// The height of the strip that banners take, in main-camera units (0 when none).
    virtual float TotalBannerHeight() const = 0;
};

} // namespace Platform
