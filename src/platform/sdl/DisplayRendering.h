#pragma once

#include <SDL.h>

namespace Platform {

/// Whether OpenGL in a window would be drawn by a graphics card. Where it would not (an X display
/// without direct rendering: a virtual or a remote one, or Mesa told to draw in software), GL is Mesa's
/// CPU rasterizer, which costs more start-up time, memory and CPU than SDL's software renderer drawing
/// the same pictures.
class DisplayRendering {
public:
    /// False only when the window's display is known to leave GL to the CPU.
    static bool GlOnGraphicsCard(SDL_Window* window);
};

} // namespace Platform
