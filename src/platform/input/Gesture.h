#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/input/Touch.h"

#include <span>
#include <vector>

namespace Platform {

/// Base of the touch recognizers. Handlers receive the gesture; during a report `ActiveTouches` lists the
/// touches it is about. A disabled gesture forgets its touches and reports nothing.
class Gesture : public Component {
public:
    /// Ignore touches that began on a child object rather than on this object itself.
    bool ignoreChildren = false;
    /// Combine several touches into one gesture (true), or treat each touch separately (false).
    bool combineTouches = true;

    /// The touches of the report being delivered (after it: of the last report).
    const std::vector<Touch>& ActiveTouches() const { return report_; }
    /// The centre of the active touches, in screen pixels.
    Vector2 ScreenPosition() const;
    /// The hit at ScreenPosition.
    TouchHit GetScreenPositionHitData() const;
    /// The hit at one touch's position.
    static TouchHit GetHit(const Touch& touch);
    /// The touches this gesture holds now.
    const std::vector<Touch>& HeldTouches() const { return held_; }

protected:
    friend class Input;

    /// Called for a touch that began on this object (or a child, unless ignored). Return false to refuse it.
    virtual bool TouchBegan(const Touch& touch);
    virtual void TouchMoved(const Touch& touch);
    virtual void TouchEnded(const Touch& touch);
    /// Drops every touch without reporting.
    virtual void Reset();

    // Final: the touches and pan claims it holds must always be let go.
    void OnDisable() final { Reset(); }

    bool Holds(int touchId) const;
    void UpdateHeld(const Touch& touch);
    void RemoveHeld(int touchId);
    void Report(Event<Gesture&>& event, std::span<const Touch> touches);
    void Report(Event<Gesture&>& event, const Touch& touch) { Report(event, std::span<const Touch>(&touch, 1)); }

    std::vector<Touch> held_;
    std::vector<Touch> report_;
};

/// Reports each touch that comes down on it.
class PressGesture : public Gesture {
public:
    Event<Gesture&> Pressed;

protected:
    bool TouchBegan(const Touch& touch) override;
};

/// Reports the lifting of its touches: when the last one lifts (combined) or each one (separately).
class ReleaseGesture : public Gesture {
public:
    Event<Gesture&> Released;

protected:
    void TouchEnded(const Touch& touch) override;
};

} // namespace Platform
