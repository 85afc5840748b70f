#pragma once

#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/input/Touch.h"

#include <map>
#include <vector>

namespace Platform {
class BoxCollider2D;
class Gesture;
} // namespace Platform

namespace Quorvel::Guitar {

class ChordsModeController;
class GuitarString;

/// The chord-mode strings' touch band, on the object that holds the six strings: a press plays the
/// string under the finger, a sweep plays every string the finger crosses, once each, in the order
/// crossed. Each string owns an equal horizontal band, string 0 the top one.
class ChordModeStringsTouch : public Platform::Component {
protected:
    void Awake() override;
    void Start() override;

private:
    void PressedHandler(Platform::Gesture& sender);
    void PannedHandler(Platform::Gesture& sender);

    /// The string under a world y, or -1 for none.
    int StringAt(float y) const;
    /// Where a world y lies across the band, in strings from the top edge: string i's band is [i, i + 1).
    float BandPosition(float y) const;
    /// Plays the strings a touch crossed from its last point to `to`, in the order crossed and spaced as
    /// the finger crossed them, skipping the string last played, and remembers `to` as the touch's last
    /// point.
    void Sweep(const Platform::Touch& touch, Platform::Vector2 to);
    /// `dspTime` as the controller takes it: 0 is at once.
    void PlayCrossed(int stringIndex, Platform::Vector2 point, double dspTime = 0);

    Platform::Ref<ChordsModeController> controller;
    std::vector<Platform::Ref<GuitarString>> strings;
    Platform::Ref<Platform::BoxCollider2D> boxCollider2D;
    float stringsTouchAreaHeight = 0;
    int stringsCount = 0;
    int currentStringTouched = -1;
    float boxColliderTopY = 0;

    /// Where and when a touch last hit the band, so that a sweep knows what it crossed since and how fast.
    struct LastTouch {
        Platform::Vector2 point;
        double time = 0;
    };
    std::map<int, LastTouch> lastTouchPoints;
    std::vector<Platform::Touch> pannedTouches;

    Platform::Connection pressedConnection;
    Platform::Connection pannedConnection;
};

} // namespace Quorvel::Guitar
