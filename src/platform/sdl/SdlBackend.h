#pragma once

#include "platform/core/Math.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderPass.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WindowState.h"

#include <memory>

namespace Platform {

class Engine;

/// The desktop and phone front end: starts SDL's video, opens the window, draws every frame of the
/// running engine into it and presents it at the display's pace, keeps the engine's screen size in
/// step with the window, installs the SDL device services, and between frames waits for events,
/// handing each touch to the gestures as it arrives; when the app ends it stores where the window was
/// (WindowState). Audio is not its business.
class SdlBackend {
public:
    SdlBackend();
    /// Closes the window and puts back desktop device services.
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    /// Opens the window for the running engine; false, with the reason logged, when it cannot.
    bool Open(const WindowSettings& settings);
    /// Runs frames until the window is closed or the app quits, then stores the window's place; returns
    /// the exit code.
    int Run(Engine& engine);
    /// Runs one frame, then handles events until the next frame is due. False once the app should end.
    bool RunFrame(Engine& engine);

    SdlWindow& Window() { return *window_; }
    /// The window's size and place as the next start would get them.
    const WindowState& State() const { return state_; }
    SdlEventPump& Pump() { return pump_; }
    RenderPass& Pass() { return pass_; }
    FramePacer& Pacer() { return pacer_; }

    /// Keeps a copy of the next drawn frame (read back before it is shown).
    void CaptureNextFrame() { captureRequested_ = true; }
    /// A pixel of the captured frame, top-left origin; clear when nothing was captured there.
    Color CapturedPixel(int x, int y) const;

private:
    void Draw();
    void SyncScreen();
    void NoteWindowPlace();
    bool ShouldQuit() const;

    bool videoStarted_ = false;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<RenderDevice> device_;
    RenderPass pass_;
    SdlEventPump pump_;
    FramePacer pacer_;
    WindowState state_;
    int hook_ = 0;
    FramePacer::Clock::time_point lastFrame_{};
    bool firstFrame_ = true;
    bool captureRequested_ = false;
    SDL_Surface* capture_ = nullptr;
};

} // namespace Platform
