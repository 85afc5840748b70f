#include "platform/sdl/SdlDeviceServices.h"
#include "support/EngineFixture.h"

#include <SDL.h>

#include <gtest/gtest.h>

using namespace Platform;

class SdlDeviceServicesTest : public TestSupport::EngineFixture { };

TEST_F(SdlDeviceServicesTest, VibratesByRumbleOrSaysSoWithoutAHapticDevice)
{
    SdlDeviceServices device;
    device.Vibrate();
    if (SDL_NumHaptics() == 0) {
        EXPECT_EQ(log.Count(LogLevel::Debug, "Vibrate"), 1);
    } else {
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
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
