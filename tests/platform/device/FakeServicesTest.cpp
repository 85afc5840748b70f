/*
 * Tests the test doubles themselves, since other tests depend on how they record calls and hold
 * back callbacks. The advertising fake stores callbacks until a Fire method releases them, or runs
 * them at once if told to. The device fake keeps what was asked of it in plain fields.
 */
#include "support/FakeAdvertisingService.h"
#include "support/FakeDeviceServices.h"

#include <gtest/gtest.h>

namespace FakeServicesTest {
namespace {

using Testing::FakeAdvertisingService;
using Testing::FakeDeviceServices;

// App tests lean on the fake's timing: callbacks come only when fired, each once, oldest first.
TEST(FakeAdvertisingService, CallsBackOnlyWhenTheTestFiresEachOnceInOrder)
{
    FakeAdvertisingService ads;
    std::vector<std::string> events;
    ads.InitializeBehindSplash([&] { events.push_back("init"); }, 7.0f, false, 60.0f, false);
    ads.HideBanner();
    ads.TryShowFullScreenAd([&] { events.push_back("first closed"); }, false);
    ads.TryShowFullScreenAd([&] { events.push_back("second closed"); }, true);
    ads.ShowBanner();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(ads.calls,
              (std::vector<std::string>{"InitializeBehindSplash", "HideBanner", "TryShowFullScreenAd",
                                        "TryShowFullScreenAd(force)", "ShowBanner"}));
    // Stops the test here if no arguments were recorded, because the next lines dereference them.
    ASSERT_TRUE(ads.initArguments);
    EXPECT_EQ(ads.initArguments->maxWaitSeconds, 7.0f);
    EXPECT_EQ(ads.initArguments->minSecondsBetweenFullScreenAds, 60.0f);

    // Two full-screen requests are waiting, so this call succeeds twice and then returns false.
    // The initialization callback is held separately and can be fired between them.
    EXPECT_TRUE(ads.FireFullScreen());
    EXPECT_TRUE(ads.FireInit());
    EXPECT_FALSE(ads.FireInit());
    EXPECT_TRUE(ads.FireFullScreen());
    EXPECT_FALSE(ads.FireFullScreen());
    EXPECT_EQ(events, (std::vector<std::string>{"first closed", "init", "second closed"}));

    // From here the callback runs inside the request itself, and nothing is left pending.
    ads.answerAtOnce = true;
    ads.TryShowFullScreenAd([&] { events.push_back("at once"); }, false);
    EXPECT_EQ(events.back(), "at once");
    EXPECT_EQ(ads.FullScreenPending(), 0u);
}

TEST(FakeDeviceServices, RecordsWhatTheAppAskedOfTheDevice)
{
    FakeDeviceServices device;
    // Calls go through the interface, as application code makes them, while the records are read
    // from the fake.
    Platform::DeviceServices& services = device;
    services.Vibrate();
    services.Vibrate();
    services.OpenURL("https://example.org");
    services.SetGlobalTextureLimit(1);
    EXPECT_EQ(device.vibrationCount, 2);
    EXPECT_EQ(device.openedUrls, std::vector<std::string>{"https://example.org"});
    EXPECT_EQ(services.GlobalTextureLimit(), 1);
    EXPECT_FALSE(services.QuitRequested());
    services.Quit();
    EXPECT_TRUE(services.QuitRequested());
}

} // namespace
} // namespace FakeServicesTest
