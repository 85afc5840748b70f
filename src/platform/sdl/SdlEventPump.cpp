/*
 * Drains SDL's event queue and translates the events into calls on Input. PumpPending, PumpUntil
 * and WaitForEvent differ in how long they wait; all three hand events to Take, which notes when
 * pointer events arrive and passes them to Handle, where the translation is done. Handle carries
 * state from one event to the next: whether the left button is down, the last mouse position, the
 * unspent part of wheel rolls and the ids of the fingers on the glass. Positions are given in
 * pixels with y counted up from the bottom, so Screen's size and the pixel scale must be current
 * before events are pumped.
 */
#include "platform/sdl/SdlEventPump.h"

#include "platform/core/Screen.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace Platform {

namespace {

// Goes by the key's place, not its printed letter: on a French keyboard the key marked A gives
// Key::Q. The ranges rely on Key listing its letters, digits 1 to 9 and F1 to F12 in unbroken runs
// in SDL's order, so SDL_SCANCODE_C, two past A, becomes Key::A + 2.
Key KeyOfScancode(SDL_Scancode code)
{
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    }
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    }
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    }
    switch (code) {
    // SDL numbers 0 after 9, not before 1, so it stands outside the run of digits above.
    case SDL_SCANCODE_0: return Key::Digit0;
    // The phone's back key is the back key.
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return Key::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_INSERT: return Key::Insert;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_MINUS: return Key::Minus;
    case SDL_SCANCODE_EQUALS: return Key::Equals;
    case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
    case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
    case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return Key::Apostrophe;
    case SDL_SCANCODE_GRAVE: return Key::Grave;
    case SDL_SCANCODE_COMMA: return Key::Comma;
    case SDL_SCANCODE_PERIOD: return Key::Period;
    case SDL_SCANCODE_SLASH: return Key::Slash;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_LGUI: return Key::LeftSuper;
    case SDL_SCANCODE_RGUI: return Key::RightSuper;
    // Keys without a counterpart end here, and Handle drops them.
    default: return Key::Unknown;
    }
}

// Each KMOD mask covers the left and the right key, so either one sets the flag. Lock states such
// as Caps Lock are left out.
KeyModifiers ModifiersOf(Uint16 mod)
{
    KeyModifiers held = KeyModifiers::None;
    if (mod & KMOD_SHIFT) {
        held = held | KeyModifiers::Shift;
    }
    if (mod & KMOD_CTRL) {
        held = held | KeyModifiers::Ctrl;
    }
    if (mod & KMOD_ALT) {
        held = held | KeyModifiers::Alt;
    }
    if (mod & KMOD_GUI) {
        held = held | KeyModifiers::Super;
    }
    return held;
}

} // namespace

void SdlEventPump::PumpPending()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Take(event);
    }
}

// Returns early once an event sets quit_, and without waiting when it was set before.
void SdlEventPump::PumpUntil(Clock::time_point deadline)
{
    SDL_Event event;
    while (!quit_) {
        // The cast rounds down: with 2.6 ms left, SDL waits up to 2 ms and the last 0.6 ms fall to
        // the sleep below.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            // SDL waits in whole milliseconds: sleep out the rest, so the frame starts on time.
            std::this_thread::sleep_until(deadline);
            // Events that arrived during that sleep are still handled before the caller goes on.
            PumpPending();
            return;
        }
        if (SDL_WaitEventTimeout(&event, static_cast<int>(left))) {
            Take(event);
        }
    }
}

bool SdlEventPump::WaitForEvent(Clock::time_point deadline)
{
    SDL_Event event;
    const bool forever = deadline == Clock::time_point::max();
    for (;;) {
        int timeout = -1;
        if (!forever) {
            // Rounds up, unlike PumpUntil: 0.4 ms left becomes a wait of 1 ms, where rounding down
            // would give 0 and end the wait before the deadline.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) {
                PumpPending();
                return false;
            }
            // The cap, about 17 minutes, keeps a far deadline within an int; when it runs out the
            // loop waits again.
            timeout = static_cast<int>(std::min<long long>(left, 1'000'000));
        }
        if (SDL_WaitEventTimeout(&event, timeout)) {
            Take(event);
            PumpPending();
            return true;
        }
        if (forever) {
            // An error rather than a timeout: do not spin on it.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

// The arrival time is set here and not in Handle, so an event given straight to Handle leaves it
// unchanged.
void SdlEventPump::Take(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: lastTouchArrival_ = Clock::now(); break;
    default: break;
    }
    Handle(event);
}

// Scales window points to pixels and turns y over, as SDL counts it down from the top. With a
// scale of 2 and a screen 1440 pixels high, y = 100 becomes 1440 - 200 = 1240.
Vector2 SdlEventPump::MouseToScreen(int x, int y) const
{
    const float px = static_cast<float>(x) * pixelScale_.x;
    const float py = static_cast<float>(y) * pixelScale_.y;
    return {px, static_cast<float>(Screen::Get().Height()) - py};
}

// SDL gives finger positions as fractions of the window, so the pixel scale plays no part: on a
// screen 1440 pixels high, y = 0.25 becomes 0.75 * 1440 = 1080.
Vector2 SdlEventPump::FingerToScreen(float x, float y) const
{
    const auto& screen = Screen::Get();
    return {x * static_cast<float>(screen.Width()), (1.0f - y) * static_cast<float>(screen.Height())};
}

int SdlEventPump::FingerId(SDL_TouchID device, SDL_FingerID finger, bool allocate)
{
    const auto key = std::pair{device, finger};
    if (auto it = fingers_.find(key); it != fingers_.end()) {
        return it->second;
    }
    if (!allocate) {
        return -1;
    }
    // Starts at 1 because 0 is the mouse. With fingers 1, 2 and 3 down, lifting 2 frees that id,
    // and the next new finger gets 2 while the others keep theirs.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& entry) { return entry.second == id; })) {
        ++id;
    }
    fingers_[key] = id;
    return id;
}

void SdlEventPump::Handle(const SDL_Event& event)
{
    auto& input = Input::Get();
    // The event's own time, so that a sweep's reports keep the spacing the finger gave them however
    // late the pump reads them.
    const double stamp = event.common.timestamp / 1000.0;
    switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && onResize_) {
            onResize_();
        } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            quit_ = true;
        } else if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
            input.EndHover();
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
            // The button's release may never reach an unfocused window.
            mouseDown_ = false;
            // The event carries no position, so the last known one is sent. A release that does
            // arrive later is ignored, because mouseDown_ is already false.
            input.InjectTouch(0, TouchPhase::Canceled, lastMouse_, stamp);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            mouseDown_ = true;
            lastMouse_ = MouseToScreen(event.button.x, event.button.y);
            input.InjectTouch(0, TouchPhase::Began, lastMouse_, stamp);
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        lastMouse_ = MouseToScreen(event.motion.x, event.motion.y);
        if (mouseDown_) {
            input.InjectTouch(0, TouchPhase::Moved, lastMouse_, stamp);
        } else {
            input.InjectHover(lastMouse_);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        // Requiring mouseDown_ lets a release through only after a reported press, so a touch
        // already canceled is not ended as well.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            input.InjectTouch(0, TouchPhase::Ended, MouseToScreen(event.button.x, event.button.y), stamp);
        }
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // A touchpad rolls in fractions: keep the rest until it makes a whole step.
            wheelRest_ = wheelRest_ + Vector2{event.wheel.preciseX, event.wheel.preciseY} * sign;
            // Truncating toward zero treats both directions alike: rolls of 0.4 add up to 0.4,
            // 0.8, then 1.2, which sends one step and keeps 0.2; -1.2 sends -1 and keeps -0.2.
            const Vector2 steps{std::trunc(wheelRest_.x), std::trunc(wheelRest_.y)};
            wheelRest_ = wheelRest_ - steps;
            input.InjectWheel(MouseToScreen(event.wheel.mouseX, event.wheel.mouseY), steps);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& f = event.tfinger;
        if (f.touchId == SDL_MOUSE_TOUCHID) {
            break;
        }
        // Only a finger going down may claim an id; a motion or release of an unknown finger gets
        // -1 and is dropped.
        const int id = FingerId(f.touchId, f.fingerId, event.type == SDL_FINGERDOWN);
        if (id < 0) {
            break;
        }
        const Vector2 at = FingerToScreen(f.x, f.y);
        if (event.type == SDL_FINGERDOWN) {
            input.InjectTouch(id, TouchPhase::Began, at, stamp);
        } else if (event.type == SDL_FINGERMOTION) {
            input.InjectTouch(id, TouchPhase::Moved, at, stamp);
        } else {
            // Forgotten before the report, so FingersDown no longer counts this finger when Input
            // hears of its end.
            fingers_.erase({f.touchId, f.fingerId});
            input.InjectTouch(id, TouchPhase::Ended, at, stamp);
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const Key key = KeyOfScancode(event.key.keysym.scancode);
        if (key != Key::Unknown) {
            input.InjectKey(key, event.type == SDL_KEYDOWN, ModifiersOf(event.key.keysym.mod), event.key.repeat != 0);
        }
        break;
    }
    default: break;
    }
}

} // namespace Platform
