/*
 * Runs the device services against the real system: the haptic devices SDL finds, the
 * environment's PATH and a real child process. Results are read from the object itself and from
 * the fixture's log. Opening a link works in the background, so its failure has to be collected by
 * polling.
 */
#include "platform/sdl/SdlDeviceServices.h"
#include "support/EngineFixture.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace SdlDeviceServicesTest {
namespace {

using namespace Platform;

class SdlDeviceServicesTest : public TestSupport::EngineFixture { };

TEST_F(SdlDeviceServicesTest, VibratesByRumbleOrSaysSoWithoutAHapticDevice)
{
    SdlDeviceServices device;
    device.Vibrate();
    // The outcome depends on the machine: with no haptic device one debug line is due, otherwise
    // it is enough that no error is logged.
    if (SDL_NumHaptics() == 0) {
        EXPECT_EQ(log.Count(LogLevel::Debug, "Vibrate"), 1);
    } else {
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST_F(SdlDeviceServicesTest, ADesktopCannotVibrateEvenWithAGamePadThatRumbles)
{
    const SdlDeviceServices device;
    EXPECT_FALSE(device.CanVibrate());
}

TEST_F(SdlDeviceServicesTest, OpensLinksWithTheDesktopsOpenerAndTellsOfItsFailure)
{
    // An opener on PATH that refuses every address.
    TestSupport::TempDir bin;
    {
        // The inner block closes the stream, so the script is fully written before it is run. It
        // saves its first argument without a newline, which lets the file be compared with the
        // address exactly, and exits with 3 to report failure.
        std::ofstream script(bin.Path() / "xdg-open");
        script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (bin.Path() / "opened").string() << "'\nexit 3\n";
    }
    // A file made by ofstream is not executable, and a PATH search would pass it over.
    std::filesystem::permissions(bin.Path() / "xdg-open", std::filesystem::perms::owner_all);
    // Copied into a string because the pointer from getenv may not outlive the setenv that
    // follows.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.Path().string() + ":" + path).c_str(), 1);

    SdlDeviceServices device;
    device.OpenURL("https://maker.test/page");
    std::vector<std::string> failed;
    // Polls for at most 1000 x 10 ms, about 10 seconds, until no link is pending and a failure has
    // been handed over.
    for (int i = 0; i < 1000 && (device.LinksPending() || failed.empty()); ++i) {
        for (auto& url : device.TakeFailedLinks()) {
            failed.push_back(std::move(url));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(failed, std::vector<std::string>{"https://maker.test/page"});
    std::ifstream opened(bin.Path() / "opened");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(opened), {}), "https://maker.test/page");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(SdlDeviceServicesTest, ReportsMemoryAndKeepsItsSettings)
{
    SdlDeviceServices device;
    EXPECT_GT(device.SystemMemorySize(), 0);
    EXPECT_FALSE(device.QuitRequested());
    device.Quit();
    EXPECT_TRUE(device.QuitRequested());
    device.SetGlobalTextureLimit(1);
    EXPECT_EQ(device.GlobalTextureLimit(), 1);
    device.SetAutoRotation(true);
    EXPECT_TRUE(device.AutoRotation());
}

} // namespace
} // namespace SdlDeviceServicesTest
