#pragma once

#include <SDL.h>

#include <string>

namespace Platform {

/// How the window draws.
enum class WindowRenderer {
    /// On the CPU where the display has no direct rendering (GL would be drawn on the CPU as well, at a
    /// higher cost), on the graphics card otherwise.
    Automatic,
    Accelerated,
    Software,
};

/// What the window opens with.
struct WindowSettings {
    int width = 1280;
    int height = 720;
    std::string title = "Quorvel Guitar";
    bool vsync = true;
    WindowRenderer renderer = WindowRenderer::Automatic;
    /// Where its top-left corner goes; centred on the first display when not placed.
    bool placed = false;
    int x = 0;
    int y = 0;
    bool maximized = false;
    bool fullScreen = false;
    /// The window's icon as SVG text; none when empty.
    std::string iconSvg;
};

/// A resizable, high-density aware SDL window with its renderer (accelerated with vsync where the
/// system has it and draws on a graphics card, SDL's software renderer otherwise). SDL's video must be
/// started.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// False, with the reason logged, when the window or its renderer cannot be made.
    bool Open(const WindowSettings& settings);

    SDL_Window* Native() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    /// The drawable size in pixels.
    int PixelWidth() const;
    int PixelHeight() const;
    /// The window's size in points (mouse coordinates).
    int PointWidth() const;
    int PointHeight() const;
    /// The display's dots per inch; 96 when SDL cannot tell.
    float Dpi() const;
    /// The display's refreshes per second; 60 when SDL cannot tell.
    double RefreshRate() const;
    bool HasVsync() const;
    /// The renderer's name ("opengl", "software", ...).
    std::string RendererName() const;

private:
    void SetIcon(const std::string& svg);
    bool OpenRenderer(const WindowSettings& settings);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace Platform
