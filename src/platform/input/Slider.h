#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/input/Gesture.h"

namespace Platform {

class GameObject;

/// A horizontal slider: a touch (a finger, or the mouse as touch 0) that comes down on the slider's
/// colliders takes hold of it, and while it is held the value follows the touch along the track,
/// raising ValueChanged at every change, not only at the release. The track runs along the object's
/// local x axis, centred on the object; the handle, if set, is moved along it to show the value. One
/// touch holds the slider at a time.
class Slider : public Gesture {
public:
    float minValue = 0;
    float maxValue = 1;
    /// Round every value to the nearest whole number (halves away from zero).
    bool wholeNumbers = false;
    /// The track's length in the object's local units.
    float trackLength = 1;
    /// Moved along the track to where the value lies (its local x; y and z are kept).
    Ref<GameObject> handle;

    /// Raised with the new value whenever the value changes, by a touch or by SetValue.
    Event<float> ValueChanged;

    float Value() const { return value_; }
    /// Where the value lies between minValue (0) and maxValue (1).
    float NormalizedValue() const;
    /// Clamps (and rounds) the value, moves the handle and raises ValueChanged when it changed.
    void SetValue(float value);
    /// The same without raising ValueChanged.
    void SetValueWithoutNotify(float value);
    /// The touch holding the slider, or -1.
    int HeldTouch() const { return heldTouch_; }

protected:
    void Start() override;
    bool TouchBegan(const Touch& touch) override;
    void TouchMoved(const Touch& touch) override;
    void TouchEnded(const Touch& touch) override;
    void Reset() override;

private:
    float Clean(float value) const;
    void Apply(float value, bool notify);
    void FollowTouch(const Touch& touch);
    void PlaceHandle();

    float value_ = 0;
    int heldTouch_ = -1;
};

} // namespace Platform
