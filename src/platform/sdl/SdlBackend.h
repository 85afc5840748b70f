#pragma once

#include "platform/core/Math.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderPass.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WindowState.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

class Engine;

/// The desktop and phone front end: starts SDL's video, opens the window, draws the running engine's
/// frames into it and presents them at the display's pace, keeps the engine's screen size in step with
/// the window, installs the SDL device services, and between frames waits for events, handing each
/// touch to the gestures as it arrives. When nothing asks for a frame it rests in SDL's event wait until
/// an event, the engine's next timer or a wake-up from another thread; a frame that would show the same
/// picture as the one on screen is not presented. When the app ends it stores where the window was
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
    /// Runs one frame, then handles events until the next frame is due, resting at most `longestRest`
    /// when nothing asks for frames. False once the app should end.
    bool RunFrame(Engine& engine, FramePacer::Clock::duration longestRest = std::chrono::milliseconds(20));
    /// How many frames were presented (frames that showed nothing new are not).
    std::uint64_t PresentedFrames() const { return presentedFrames_; }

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
    /// The pump's waits, broken off for the engine's between-frames hooks when they are due.
    void PumpUntil(Engine& engine, FramePacer::Clock::time_point deadline);
    void WaitForEvent(Engine& engine, FramePacer::Clock::time_point deadline);
    static FramePacer::Clock::time_point BetweenFramesDue(double seconds);
    static int WatchEvent(void* self, SDL_Event* event);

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
    bool rested_ = false;
    FramePacer::Clock::time_point betweenFramesDue_ = FramePacer::Clock::time_point::max();
    std::uint64_t presentedFrames_ = 0;
    std::uint64_t presentedSignature_ = 0;
    std::string presentedScene_;
    // Set from SDL's event watch: the window's pixels may be gone, draw even an unchanged frame.
    std::atomic<bool> redraw_ = true;
    Uint32 wakeEvent_ = 0;
    bool captureRequested_ = false;
    SDL_Surface* capture_ = nullptr;
};

} // namespace Platform
