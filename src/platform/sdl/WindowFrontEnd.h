#pragma once

#include "platform/sdl/SdlWindow.h"

namespace Platform {

class Engine;

/// The windowed run of the app: opens the window and the sound device and runs the engine's frames
/// until the app ends. The desktop's runs them in a loop of its own; the browser build links another
/// (platform/web) whose frames are the page's animation callbacks.
class WindowFrontEnd {
public:
    /// The exit code; 1 when the window cannot open (the reason logged).
    static int Run(Engine& engine, const WindowSettings& settings, int audioBufferFrames);
};

} // namespace Platform
