#include "platform/sdl/DisplayRendering.h"

#include <SDL_syswm.h>

#include <string_view>

// Xlib's macros (None, Bool, Status, ...) would leak into the sources batched after this one, so this
// file is compiled on its own.
#ifdef QUORVEL_HAS_X11
#include <X11/Xlib.h>
#endif

namespace Platform {

bool DisplayRendering::GlOnGraphicsCard(SDL_Window* window)
{
    const char* forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced && (std::string_view(forced) == "1" || std::string_view(forced) == "true")) {
        return false;
    }
#ifdef QUORVEL_HAS_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        // Mesa draws on a graphics card only through the display's DRI3 or DRI2 extension.
        Display* display = info.info.x11.display;
        int opcode = 0;
        int firstEvent = 0;
        int firstError = 0;
        return XQueryExtension(display, "DRI3", &opcode, &firstEvent, &firstError) ||
            XQueryExtension(display, "DRI2", &opcode, &firstEvent, &firstError);
    }
#else
    (void)window;
#endif
    return true;
}

} // namespace Platform
