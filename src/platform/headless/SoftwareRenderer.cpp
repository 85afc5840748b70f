/*
 * Draws the render pass into a surface in memory and reads the result back as pixels or a PNG. The
 * surface, the SDL renderer and the device depend on one another, so they are built together and
 * dropped together, and a change of screen size replaces all three at the next draw. Both ways of
 * reading flush the device before they touch the surface.
 */
#include "platform/headless/SoftwareRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/Device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

namespace Platform {

void SoftwareRenderer::UseDummyDrivers()
{
    // The final 1 replaces a value already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

SoftwareRenderer::SoftwareRenderer(bool attach)
{
    Resize(Screen::Get().Width(), Screen::Get().Height());
    if (attach) {
        // The callback captures `this`, so the destructor has to remove the hook.
        hook_ = Engine::Get().AddFrameHook(FramePhase::Draw, [this] { Render(); });
    }
}

SoftwareRenderer::~SoftwareRenderer()
{
    // `hook_` stays 0 when not attached, and the engine may already be gone.
    if (hook_ && Engine::Exists()) {
        Engine::Get().RemoveFrameHook(hook_);
    }
    Release();
}

void SoftwareRenderer::Release()
{
    // Users go before what they use: the device draws through the renderer, which draws into the
    // surface.
    device_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
}

void SoftwareRenderer::Resize(int width, int height)
{
    Release();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // A failed surface and a failed renderer meet in the same check; `device_` then stays empty
    // and Render draws nothing.
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
        Log::Error(std::string("Cannot start the software renderer: ") + SDL_GetError());
        return;
    }
    device_ = std::make_unique<RenderDevice>(renderer_);
}

int SoftwareRenderer::Width() const { return surface_ ? surface_->w : 0; }

int SoftwareRenderer::Height() const { return surface_ ? surface_->h : 0; }

void SoftwareRenderer::Render()
{
    const Screen& screen = Screen::Get();
    if (!surface_ || surface_->w != screen.Width() || surface_->h != screen.Height()) {
        Resize(screen.Width(), screen.Height());
    }
    if (!device_) {
        return;
    }
    pass_.SetTextureLimit(Device::Services().GlobalTextureLimit());
    pass_.Draw(*device_);
    device_->Flush();
}

bool SoftwareRenderer::SavePng(const std::string& path)
{
    if (!surface_) {
        Log::Error("Cannot save " + path + ": nothing was drawn");
        return false;
    }
    if (device_) {
        device_->Flush();
    }
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::Error("Cannot save " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

Color SoftwareRenderer::PixelAt(int x, int y)
{
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return Color::Clear();
    }
    if (device_) {
        device_->Flush();
    }
    // `pitch` is the row length in bytes and may include padding, so the row is found in bytes
    // before indexing whole pixels.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

} // namespace Platform
