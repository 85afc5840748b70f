#include "platform/device/DemoAdvertisingService.h"

#include <gtest/gtest.h>

namespace DemoAdvertisingServiceTest {
namespace {

using namespace Platform;

TEST(DemoAdvertisingService, ReservesItsStripInCameraUnitsThroughTheGivenConversion)
{
    DemoAdvertisingService ads(100.0f);
    EXPECT_TRUE(ads.CanShowBanner());
    // No camera yet, so no size in its units.
    EXPECT_EQ(ads.TotalBannerHeight(), 0.0f);

    // A camera 10 units high on a 1000-pixel screen.
    ads.SetPixelsToCameraUnits([](float pixels) { return pixels * 10.0f / 1000.0f; });
    EXPECT_FLOAT_EQ(ads.TotalBannerHeight(), 1.0f);
    ads.SetPixelsToCameraUnits([](float pixels) { return pixels * 10.0f / 2000.0f; });
    EXPECT_FLOAT_EQ(ads.TotalBannerHeight(), 0.5f);

    // The room stays while a panel hides the banner, so layouts do not jump.
    ads.HideBanner();
    EXPECT_FLOAT_EQ(ads.TotalBannerHeight(), 0.5f);
}

TEST(DemoAdvertisingService, KeepsTheBannerStateAndNeverShowsFullScreenAds)
{
    DemoAdvertisingService ads(
        50.0f, [](float pixels) { return pixels / 100.0f; }, DemoAdvertisingService::BannerEdge::Bottom);
    EXPECT_EQ(ads.Edge(), DemoAdvertisingService::BannerEdge::Bottom);
    EXPECT_FALSE(ads.IsBannerShown());
    ads.ShowBanner();
    EXPECT_TRUE(ads.IsBannerShown());
    ads.HideBanner();
    EXPECT_FALSE(ads.IsBannerShown());

    int initialized = 0;
    int closed = 0;
    ads.InitializeBehindSplash([&] { ++initialized; }, 7.0f, true, 60.0f, false);
    ads.TryShowFullScreenAd([&] { ++closed; }, true);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(closed, 1);
}

} // namespace
} // namespace DemoAdvertisingServiceTest
