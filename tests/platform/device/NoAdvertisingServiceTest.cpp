#include "platform/device/NoAdvertisingService.h"

#include <gtest/gtest.h>

namespace NoAdvertisingServiceTest {
namespace {

using namespace Platform;

// The loading screen waits for these callbacks, so each must come, once, before the call returns.
TEST(NoAdvertisingService, AnswersEveryRequestAtOnceAndTakesNoRoom)
{
    NoAdvertisingService ads;
    int initialized = 0;
    int closed = 0;
    ads.InitializeBehindSplash([&] { ++initialized; }, 7.0f, false, 60.0f, false);
    EXPECT_EQ(initialized, 1);
    ads.TryShowFullScreenAd([&] { ++closed; }, false);
    ads.TryShowFullScreenAd([&] { ++closed; }, true);
    EXPECT_EQ(closed, 2);
    ads.ShowBanner();
    EXPECT_FALSE(ads.CanShowBanner());
    EXPECT_EQ(ads.TotalBannerHeight(), 0.0f);
    // An empty callback is no error.
    ads.TryShowFullScreenAd({}, false);
}

} // namespace
} // namespace NoAdvertisingServiceTest
