#pragma once

#include "platform/device/AdvertisingService.h"

#include <functional>

namespace Platform {

/// Stands in for a real service so that the room layouts leave for a banner can be seen: it reserves
/// a banner strip of a fixed height in screen pixels and keeps whether the banner is shown, for the
/// drawing layer to paint a placeholder. It never shows full-screen ads; callbacks run at once.
class DemoAdvertisingService final : public AdvertisingService {
public:
    enum class BannerEdge { Top, Bottom };
    /// Converts a height in screen pixels to main-camera units.
    using PixelsToCameraUnits = std::function<float(float pixels)>;

    explicit DemoAdvertisingService(float bannerHeightPixels, PixelsToCameraUnits pixelsToCameraUnits = {},
                                    BannerEdge edge = BannerEdge::Top);

    /// The engine supplies the conversion once its camera exists; without one the height reads 0.
    void SetPixelsToCameraUnits(PixelsToCameraUnits pixelsToCameraUnits);

    void InitializeBehindSplash(Callback onInitialized, float maxWaitSeconds, bool showFullScreenAfterInit,
                                float minSecondsBetweenFullScreenAds, bool designedForFamilies) override;
    void HideBanner() override { bannerShown_ = false; }
    void ShowBanner() override { bannerShown_ = true; }
    void TryShowFullScreenAd(Callback onClosed, bool force) override;
    bool CanShowBanner() const override { return true; }
    /// The reserved strip, shown or hidden: layouts keep their room while a panel hides the banner.
    float TotalBannerHeight() const override;

    bool IsBannerShown() const { return bannerShown_; }
    float BannerHeightPixels() const { return bannerHeightPixels_; }
    BannerEdge Edge() const { return edge_; }

private:
    float bannerHeightPixels_;
    PixelsToCameraUnits pixelsToCameraUnits_;
    BannerEdge edge_;
    bool bannerShown_ = false;
};

} // namespace Platform
