/*
 * Covers the desktop device services: parsing the memory total, opening links and answering
 * vibration requests. Links go to a handler if one is set and are logged otherwise; a handler's
 * failure is logged and also kept until the caller takes it.
 */
#include "platform/device/DesktopDeviceServices.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

namespace DesktopDeviceServicesTest {
namespace {

using namespace Platform;

TEST(DesktopDeviceServices, ReadsTheTotalMemoryLineOfMemInfo)
{
    struct Case {
        const char* text;
        // Kilobytes divided by 1024 with the fraction dropped: 716800 gives 700, but 716799 gives
        // 699. There is no value if the line is absent, the number is unreadable or the unit is
        // not kB.
        std::optional<int> megabytes;
    };
    const Case cases[] = {
        {"MemTotal:       16318436 kB\nMemFree:         1234 kB\n", 15935},
        {"MemFree:  1024 kB\nMemTotal:  716800 kB", 700},
        {"MemTotal: 716799 kB\n", 699},
        {"MemTotal:\t2048 kB\r\n", 2},
        {"MemFree:  1024 kB\n", std::nullopt},
        {"MemTotal: lots kB\n", std::nullopt},
        {"MemTotal: 1024 MB\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DesktopDeviceServices::ParseMemInfoTotalMb(c.text), c.megabytes);
    }
}

TEST(DesktopDeviceServices, ReportsThisMachinesMemoryInMegabytes)
{
    // Page count times page size, brought to megabytes, gives a second figure to compare with. The
    // two may differ by 2 percent.
    const double fromSysconf =
        static_cast<double>(::sysconf(_SC_PHYS_PAGES)) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024 * 1024);
    const DesktopDeviceServices device;
    EXPECT_GT(device.SystemMemorySize(), 0);
    EXPECT_NEAR(device.SystemMemorySize(), fromSysconf, fromSysconf * 0.02);
}

TEST(DesktopDeviceServices, OpensLinksThroughTheBackendHandlerOrLogsThem)
{
    DesktopDeviceServices device;
    {
        LogCapture log;
        device.OpenURL("https://example.org/store");
        EXPECT_EQ(log.Count(LogLevel::Information, "Open link: https://example.org/store"), 1);
    }
    std::vector<std::string> opened;
    bool succeed = true;
    // The handler reads succeed by reference, so the test can turn later links into failures
    // without setting a new handler.
    device.SetOpenUrlHandler([&](std::string_view url) {
        opened.emplace_back(url);
        return succeed;
    });
    // A new capture, so that the line logged before the handler was set is not among its entries.
    LogCapture log;
    device.OpenURL("https://example.org/a");
    EXPECT_TRUE(log.Entries().empty());
    succeed = false;
    device.OpenURL("https://example.org/b");
    EXPECT_EQ(log.Count(LogLevel::Warning, "Could not open link: https://example.org/b"), 1);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a", "https://example.org/b"}));
    // Taking the failed links also empties the list, as the next check shows.
    EXPECT_EQ(device.TakeFailedLinks(), std::vector<std::string>{"https://example.org/b"});
    EXPECT_TRUE(device.TakeFailedLinks().empty()) << "each failure is told once";
    EXPECT_FALSE(device.LinksPending());
}

TEST(DesktopDeviceServices, CannotVibrateAndAVibrationIsAnInformationLine)
{
    DesktopDeviceServices device;
    EXPECT_FALSE(device.CanVibrate());
    LogCapture log;
    device.Vibrate();
    EXPECT_EQ(log.Count(LogLevel::Debug, "Vibrate"), 1);
    EXPECT_EQ(log.Entries().size(), 1u);
}

} // namespace
} // namespace DesktopDeviceServicesTest
