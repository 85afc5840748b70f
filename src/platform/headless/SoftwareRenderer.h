#pragma once

#include "platform/core/Math.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderPass.h"

#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Renderer;

namespace Platform {

class Engine;

/// The headless drawing path: the render pass drawn by SDL's software renderer onto a surface the size
/// of the engine's screen, with no display. Deterministic, so tests and scripts can check its pixels
/// and save them as PNG screenshots.
class SoftwareRenderer {
public:
    /// Points SDL at its dummy video and audio drivers; call before anything starts SDL in a headless
    /// run, so nothing looks for a display or a sound device.
    static void UseDummyDrivers();

    /// Draws through its own surface; with `attach`, every frame of the running engine is drawn in its
    /// drawing phase.
    explicit SoftwareRenderer(bool attach = true);
    ~SoftwareRenderer();
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    /// Draws the engine's current state now (the surface follows the screen size).
    void Render();
    /// Saves the last drawn frame; false (with the reason logged) when it cannot.
    bool SavePng(const std::string& path);
    /// The colour of a pixel of the last frame, top-left origin; clear outside the surface.
    Color PixelAt(int x, int y);
    int Width() const;
    int Height() const;
    SDL_Surface* Surface() const { return surface_; }
    RenderPass& Pass() { return pass_; }

private:
    void Resize(int width, int height);
    void Release();

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<RenderDevice> device_;
    RenderPass pass_;
    int hook_ = 0;
};

} // namespace Platform
