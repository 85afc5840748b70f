#pragma once

#include "platform/headless/Script.h"

#include <functional>
#include <string>

namespace Platform {

class Engine;

/// Plays a script against the engine on its fixed clock, as a person would play the app: touches and
/// keys go in between frames, and frames run for each wait. When the app asks to quit, the script stops
/// there, as a window would close.
class HeadlessRunner {
public:
    /// Saves the last drawn frame as a PNG; false when it could not.
    using ScreenshotFunction = std::function<bool(const std::string& path)>;

    /// Makes the device report a touch screen (before the app adds its input source).
    HeadlessRunner(Engine& engine, int screenHeight);

    void SetScreenshotFunction(ScreenshotFunction function) { screenshot_ = std::move(function); }
    void SetScreenshotDir(std::string dir) { screenshotDir_ = std::move(dir); }

    /// Runs every command, or those up to the app's request to quit; false when a command failed (the
    /// reason is logged).
    bool Run(const Script& script);

private:
    /// Runs frames one by one, stopping early when the app asks to quit.
    void RunFrames(long long count);

    Engine& engine_;
    int screenHeight_;
    ScreenshotFunction screenshot_;
    std::string screenshotDir_;
};

} // namespace Platform
