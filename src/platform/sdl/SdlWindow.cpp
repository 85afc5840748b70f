/*
 * Creates the SDL window and a renderer for it, and answers questions about their sizes and the
 * display. Open must succeed before the queries mean anything: it makes the window, gives it an
 * icon, then lets OpenRenderer choose between accelerated and software drawing. The object owns
 * both handles and frees them when it is destroyed.
 */
#include "platform/sdl/SdlWindow.h"

#include "platform/core/Log.h"
#include "platform/sdl/DisplayRendering.h"

#include <SDL_image.h>

namespace Platform {

// The renderer draws into the window, so it goes first. Either pointer may be null after a failed
// Open.
SdlWindow::~SdlWindow()
{
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
}

bool SdlWindow::Open(const WindowSettings& settings)
{
    const int x = settings.placed ? settings.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = settings.placed ? settings.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.maximized ? SDL_WINDOW_MAXIMIZED : 0;
    flags |= settings.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    window_ = SDL_CreateWindow(settings.title.c_str(), x, y, settings.width, settings.height, flags);
    if (!window_) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        return false;
    }
    SetIcon(settings.iconSvg);
    // If this fails, the window stays in window_ until the destructor frees it.
    return OpenRenderer(settings);
}

// Only Automatic asks whether GL runs on the graphics card; Accelerated tries it regardless. Both
// end up in software if no accelerated renderer can be made, and only a failure of the software
// renderer makes this return false.
bool SdlWindow::OpenRenderer(const WindowSettings& settings)
{
    bool software = settings.renderer == WindowRenderer::Software;
    if (settings.renderer == WindowRenderer::Automatic && !DisplayRendering::GlOnGraphicsCard(window_)) {
        Log::Info("The display has no direct rendering: drawing in software");
        software = true;
    }
    if (!software) {
        const Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (!renderer_) {
            Log::Warning(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
        }
    }
    if (!renderer_) {
        // Straight into the window's shared memory, not through a GL texture as SDL would by default.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        Log::Error(std::string("Cannot draw in the window: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlWindow::SetIcon(const std::string& svg)
{
    if (svg.empty()) {
        return;
    }
    // Window systems scale the icon down themselves; 128 pixels looks sharp in a task switcher.
    constexpr int IconPixels = 128;
    // SDL reads the text in place without copying it, so svg must stay alive until the stream is
    // closed below.
    SDL_RWops* bytes = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* icon = bytes ? IMG_LoadSizedSVG_RW(bytes, IconPixels, IconPixels) : nullptr;
    if (bytes) {
        SDL_RWclose(bytes);
    }
    if (!icon) {
        Log::Warning(std::string("The window has no icon: the app icon cannot be drawn (") + IMG_GetError() + ")");
        return;
    }
    // SDL keeps its own copy of the picture, so the surface can be freed right after.
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

// Stays 0 if SDL cannot tell the size. On a display with two pixels per point, a window 1280
// points wide gives 2560 here and 1280 from PointWidth.
int SdlWindow::PixelWidth() const
{
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlWindow::PixelHeight() const
{
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

int SdlWindow::PointWidth() const
{
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int SdlWindow::PointHeight() const
{
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

float SdlWindow::Dpi() const
{
    float diagonal = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // The checks run in this order because a negative display index must not reach the DPI query,
    // and a reported diagonal of 0 is no usable answer.
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || diagonal <= 0) {
        return 96;
    }
    return diagonal;
}

double SdlWindow::RefreshRate() const
{
    SDL_DisplayMode mode;
    // SDL uses a refresh rate of 0 for "unspecified", so that counts as unknown too.
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60;
}

bool SdlWindow::HasVsync() const
{
    SDL_RendererInfo info;
    // No refresh paces SDL's software renderer, whatever its flags say.
    return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
        (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

std::string SdlWindow::RendererName() const
{
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

} // namespace Platform
