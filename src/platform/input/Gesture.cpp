#include "platform/input/Gesture.h"

#include "platform/input/Input.h"

#include <algorithm>

namespace Platform {

Vector2 Gesture::ScreenPosition() const
{
    const auto& touches = report_.empty() ? held_ : report_;
    if (touches.empty()) {
        return {};
    }
    Vector2 sum;
    for (const auto& touch : touches) {
        sum = sum + touch.position;
    }
    return sum / static_cast<float>(touches.size());
}

TouchHit Gesture::GetScreenPositionHitData() const { return Input::HitAt(ScreenPosition()); }

TouchHit Gesture::GetHit(const Touch& touch) { return Input::HitAt(touch.position); }

bool Gesture::TouchBegan(const Touch& touch)
{
    held_.push_back(touch);
    return true;
}

void Gesture::TouchMoved(const Touch& touch) { UpdateHeld(touch); }

void Gesture::TouchEnded(const Touch& touch) { RemoveHeld(touch.id); }

void Gesture::Reset()
{
    // The report being delivered stays readable: a handler may disable the gesture while later
    // handlers of the same report still look at its touches.
    held_.clear();
}

bool Gesture::Holds(int touchId) const
{
    return std::any_of(held_.begin(), held_.end(), [touchId](const Touch& t) { return t.id == touchId; });
}

void Gesture::UpdateHeld(const Touch& touch)
{
    for (auto& held : held_) {
        if (held.id == touch.id) {
            held = touch;
        }
    }
}

void Gesture::RemoveHeld(int touchId)
{
    std::erase_if(held_, [touchId](const Touch& t) { return t.id == touchId; });
}

void Gesture::Report(Event<Gesture&>& event, std::span<const Touch> touches)
{
    // Assigned in place: the report's storage is kept from one report to the next.
    report_.assign(touches.begin(), touches.end());
    event.Invoke(*this);
}

bool PressGesture::TouchBegan(const Touch& touch)
{
    Gesture::TouchBegan(touch);
    Report(Pressed, touch);
    return true;
}

void ReleaseGesture::TouchEnded(const Touch& touch)
{
    if (!Holds(touch.id)) {
        return;
    }
    RemoveHeld(touch.id);
    if (!combineTouches || held_.empty()) {
        Report(Released, touch);
    }
}

} // namespace Platform
