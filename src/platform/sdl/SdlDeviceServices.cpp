/*
 * Answers the engine's device questions through SDL and acts on one window and at most one haptic
 * device. The constructor settles whether rumble works, and later calls rely on haptic_ being null
 * when it does not. Links that fail to open are kept until TakeFailedLinks collects them.
 */
#include "platform/sdl/SdlDeviceServices.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <string>
#include <string_view>

namespace Platform {

SdlDeviceServices::SdlDeviceServices(SDL_Window* window) : window_(window)
{
    // Remembered apart from haptic_, since the subsystem must be stopped even when no device was
    // opened.
    hapticStarted_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    if (hapticStarted_ && SDL_NumHaptics() > 0) {
        haptic_ = SDL_HapticOpen(0);
        // A device that cannot rumble is closed again, so a non-null haptic_ is one that Vibrate
        // can play.
        if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
            SDL_HapticClose(haptic_);
            haptic_ = nullptr;
        }
    }
}

SdlDeviceServices::~SdlDeviceServices()
{
    if (haptic_) {
        SDL_HapticClose(haptic_);
    }
    if (hapticStarted_) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}

bool SdlDeviceServices::TouchSupported() const { return SDL_GetNumTouchDevices() > 0; }

int SdlDeviceServices::SystemMemorySize() const { return SDL_GetSystemRAM(); }

DeviceOrientation SdlDeviceServices::Orientation() const
{
    switch (SDL_GetDisplayOrientation(0)) {
    case SDL_ORIENTATION_LANDSCAPE: return DeviceOrientation::LandscapeLeft;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return DeviceOrientation::LandscapeRight;
    case SDL_ORIENTATION_PORTRAIT: return DeviceOrientation::Portrait;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return DeviceOrientation::PortraitUpsideDown;
    default: return DeviceOrientation::Unknown;
    }
}

bool SdlDeviceServices::CanVibrate() const
{
    const std::string_view platform = SDL_GetPlatform();
    // A haptic device on a desktop does not count here, though Vibrate would still play on it.
    return haptic_ && (platform == "Android" || platform == "iOS");
}

bool SdlDeviceServices::FullScreen() const
{
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlDeviceServices::SetFullScreen(bool fullScreen)
{
    if (!window_ || fullScreen == FullScreen()) {
        return;
    }
    // The desktop mode covers the screen without changing the display's resolution; 0 goes back to
    // a normal window.
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Cannot ") + (fullScreen ? "fill the screen" : "leave full screen") + ": " +
                     SDL_GetError());
    }
}

void SdlDeviceServices::Vibrate()
{
    if (haptic_ && SDL_HapticRumblePlay(haptic_, RumbleStrength, RumbleMilliseconds) == 0) {
        return;
    }
    Log::Debug("Vibrate");
}

void SdlDeviceServices::OpenURL(std::string_view url)
{
    // A string_view need not end in a null character, which SDL_OpenURL needs.
    const std::string address(url);
#if defined(__linux__) && !defined(__ANDROID__)
    // SDL's own opener lets the browser print into our terminal and waits for the launcher.
    linkOpener_.Open(address);
#else
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Warning("Could not open link: " + address);
        failedLinks_.push_back(address);
    }
#endif
}

std::vector<std::string> SdlDeviceServices::TakeFailedLinks()
{
    // Joins failures from the link opener with those noted by OpenURL, then clears the latter so
    // they are reported once.
    auto failed = linkOpener_.Poll();
    failed.insert(failed.end(), failedLinks_.begin(), failedLinks_.end());
    failedLinks_.clear();
    return failed;
}

} // namespace Platform
