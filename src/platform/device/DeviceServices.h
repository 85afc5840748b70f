#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// How the device is held.
enum class DeviceOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown,
};

/// What the app asks of the device and the application around it. Main thread only.
class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    virtual bool TouchSupported() const = 0;
    /// Total system memory in megabytes (0 when it cannot be told).
    virtual int SystemMemorySize() const = 0;

    virtual DeviceOrientation Orientation() const = 0;
    /// Whether the screen turns with the device.
    virtual bool AutoRotation() const = 0;
    virtual void SetAutoRotation(bool enabled) = 0;

    /// The global texture limit: 0 full resolution, 1 half resolution (one mip level down).
    virtual int GlobalTextureLimit() const = 0;
    virtual void SetGlobalTextureLimit(int limit) = 0;

    /// Whether the device has something to shake: a phone does, a desktop computer does not.
    virtual bool CanVibrate() const = 0;
    /// One short vibration.
    virtual void Vibrate() = 0;
    /// Opens the address in the browser or the store app. Whether that worked may be known only later,
    /// through TakeFailedLinks.
    virtual void OpenURL(std::string_view url) = 0;
    /// The addresses that could not be opened since the last call, each reported once; never waits.
    virtual std::vector<std::string> TakeFailedLinks() { return {}; }
    /// Whether an opening is still under way, so that its outcome is still to come.
    virtual bool LinksPending() const { return false; }

    /// Whether the app's window fills the whole screen (a phone's app always does).
    virtual bool FullScreen() const { return false; }
    /// Makes the window fill the screen, or gives it back its size; where there is no window, nothing.
    virtual void SetFullScreen(bool) { }

    /// Asks the application to end; the frame loop reads QuitRequested and stops.
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
};

} // namespace Platform
