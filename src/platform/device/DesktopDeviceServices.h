#pragma once

#include "platform/device/DeviceServices.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

/// The device services of a desktop computer: memory from the system, no touch screen unless the
/// backend says so, nothing to vibrate (a call is a log line), links through a handler the backend
/// installs.
class DesktopDeviceServices final : public DeviceServices {
public:
    /// Opens an address; returns false when it could not.
    using OpenUrlHandler = std::function<bool(std::string_view url)>;

    /// Reads the total system memory once.
    DesktopDeviceServices();

    bool TouchSupported() const override { return touchSupported_; }
    void SetTouchSupported(bool supported) { touchSupported_ = supported; }

    int SystemMemorySize() const override { return systemMemoryMb_; }

    DeviceOrientation Orientation() const override { return orientation_; }
    /// The backend reports the orientation it sees (a desktop display is usually landscape).
    void SetOrientation(DeviceOrientation orientation) { orientation_ = orientation; }
    bool AutoRotation() const override { return autoRotation_; }
    void SetAutoRotation(bool enabled) override { autoRotation_ = enabled; }

    int GlobalTextureLimit() const override { return textureLimit_; }
    void SetGlobalTextureLimit(int limit) override { textureLimit_ = limit; }

    bool CanVibrate() const override { return false; }
    /// Logs an information line: a desktop has nothing to shake.
    void Vibrate() override;

    /// Passes the address to the handler; without one, logs it at information level. A handler's
    /// refusal is logged and kept for TakeFailedLinks.
    void OpenURL(std::string_view url) override;
    std::vector<std::string> TakeFailedLinks() override { return std::exchange(failedLinks_, {}); }
    void SetOpenUrlHandler(OpenUrlHandler handler) { openUrl_ = std::move(handler); }

    /// Without a window only remembered, so a headless run can show what a key asked for.
    bool FullScreen() const override { return fullScreen_; }
    void SetFullScreen(bool fullScreen) override { fullScreen_ = fullScreen; }

    void Quit() override { quitRequested_ = true; }
    bool QuitRequested() const override { return quitRequested_; }

    /// The "MemTotal" line of a /proc/meminfo text, in whole megabytes.
    static std::optional<int> ParseMemInfoTotalMb(std::string_view memInfo);
    /// The total system memory in megabytes: /proc/meminfo, else sysconf, else 0.
    static int ReadSystemMemoryMb();

private:
    bool touchSupported_ = false;
    int systemMemoryMb_ = 0;
    DeviceOrientation orientation_ = DeviceOrientation::Unknown;
    bool autoRotation_ = false;
    int textureLimit_ = 0;
    bool quitRequested_ = false;
    bool fullScreen_ = false;
    OpenUrlHandler openUrl_;
    std::vector<std::string> failedLinks_;
};

} // namespace Platform
