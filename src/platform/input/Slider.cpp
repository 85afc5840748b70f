/*
 * Turns one held touch into a value and a handle position. While a touch is held, its world x goes
 * through FollowTouch, which maps it onto the range and calls SetValue. Both setters end in Apply,
 * which cleans the value, stores it, moves the handle and only then raises the event, so a
 * listener sees the slider already settled.
 */
#include "platform/input/Slider.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace Platform {

float Slider::NormalizedValue() const
{
    const float span = maxValue - minValue;
    // An empty range would divide by zero, so it reads as 0. A reversed range works: with minValue
    // 10 and maxValue 0, a value of 8 gives (8 - 10) / -10 = 0.2.
    return span == 0 ? 0.0f : std::clamp((value_ - minValue) / span, 0.0f, 1.0f);
}

void Slider::SetValue(float value) { Apply(value, true); }

void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

void Slider::Start() { PlaceHandle(); }

bool Slider::TouchBegan(const Touch& touch)
{
    if (heldTouch_ >= 0) {
        return false;
    }
    Gesture::TouchBegan(touch);
    heldTouch_ = touch.id;
    // A tap anywhere on the track jumps there, as a drag would.
    FollowTouch(touch);
    return true;
}

void Slider::TouchMoved(const Touch& touch)
{
    Gesture::TouchMoved(touch);
    if (touch.id == heldTouch_) {
        FollowTouch(touch);
    }
}

void Slider::TouchEnded(const Touch& touch)
{
    Gesture::TouchEnded(touch);
    if (touch.id == heldTouch_) {
        heldTouch_ = -1;
    }
}

void Slider::Reset()
{
    Gesture::Reset();
    heldTouch_ = -1;
}

float Slider::Clean(float value) const
{
    // std::clamp requires its lower bound first, so the bounds of a reversed range are put in
    // order.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::Apply(float value, bool notify)
{
    const float cleaned = Clean(value);
    const bool changed = cleaned != value_;
    value_ = cleaned;
    PlaceHandle();
    if (changed && notify) {
        ValueChanged.Invoke(value_);
    }
}

void Slider::FollowTouch(const Touch& touch)
{
    const Camera* camera = Camera::Main();
    const float width = trackLength * GetGameObject().LossyScale().x;
    if (!camera || width == 0) {
        return;
    }
    const float x = camera->ScreenToWorldPoint(touch.position).x;
    // The track is centred on the object, hence the 0.5: with width 4 and the object at x = 1, a
    // touch at x = 2 gives 1 / 4 + 0.5 = 0.75. Touches beyond the ends are held at 0 or 1.
    const float t = std::clamp((x - GetGameObject().Position().x) / width + 0.5f, 0.0f, 1.0f);
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::PlaceHandle()
{
    if (GameObject* knob = handle.Get()) {
        Vector3 place = knob->LocalPosition();
        place.x = (NormalizedValue() - 0.5f) * trackLength;
        knob->SetLocalPosition(place);
    }
}

} // namespace Platform
