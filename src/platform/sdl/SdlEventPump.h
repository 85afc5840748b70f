#pragma once

#include "platform/core/Math.h"

#include <SDL.h>

#include <chrono>
#include <functional>
#include <map>
#include <utility>

namespace Platform {

/// Turns SDL events into the engine's input the moment they are taken from SDL's queue: the mouse's
/// left button is touch 0, each finger on a touch screen is touch 1 and up (the lowest free id), the
/// mouse moving with no button held is the resting pointer (hover), every key goes on by its place on
/// the keyboard with its modifiers, and the Android back key is Escape. Mouse events that SDL made up from fingers and
/// finger events made up from the mouse are ignored, so nothing arrives twice. The wheel (and a touchpad's
/// two-finger scroll, which arrives as many small rolls) is handed on in whole steps. Main thread only.
class SdlEventPump {
public:
    using Clock = std::chrono::steady_clock;

    /// Drawable pixels per window point (high-density screens have more than one).
    void SetPixelScale(Vector2 scale) { pixelScale_ = scale; }
    /// Called when the window's size changed.
    void SetResizeHandler(std::function<void()> handler) { onResize_ = std::move(handler); }

    /// Handles the events already queued.
    void PumpPending();
    /// Handles events as they come until `deadline`, sleeping in between.
    void PumpUntil(Clock::time_point deadline);
    /// Sleeps until an event comes (then handles it and those queued behind it) or `deadline` passes;
    /// true when an event came.
    bool WaitForEvent(Clock::time_point deadline);
    /// Handles one event.
    void Handle(const SDL_Event& event);

    /// The window was closed or the system asked the app to end.
    bool QuitRequested() const { return quit_; }
    /// When the last touch event was taken from the queue (for measuring the delay to its report).
    Clock::time_point LastTouchArrival() const { return lastTouchArrival_; }
    /// How many fingers are down now.
    std::size_t FingersDown() const { return fingers_.size(); }

private:
    void Take(const SDL_Event& event);
    Vector2 MouseToScreen(int x, int y) const;
    Vector2 FingerToScreen(float x, float y) const;
    int FingerId(SDL_TouchID device, SDL_FingerID finger, bool allocate);

    Vector2 pixelScale_{1, 1};
    std::function<void()> onResize_;
    bool quit_ = false;
    bool mouseDown_ = false;
    Vector2 lastMouse_{};
    Vector2 wheelRest_{};
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
    Clock::time_point lastTouchArrival_{};
};

} // namespace Platform
