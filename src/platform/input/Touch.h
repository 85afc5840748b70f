#pragma once

#include "platform/core/Math.h"

namespace Platform {

class BoxCollider2D;
class GameObject;

enum class TouchPhase { Began, Moved, Ended, Canceled };

/// One finger (or the mouse, touch 0) in screen pixels, bottom-left origin.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 previousPosition;
    Vector2 startPosition;
    /// When the backend saw this report, in seconds on a clock of its own (the event pump's, or the
    /// frame's in a headless run): only the difference between two reports of a touch means anything.
    double time = 0;
};

/// What lies under a screen position: valid for the report it came with.
struct TouchHit {
    /// A 2D collider is under the position.
    bool isHit2D = false;
    /// The world point under the position (z = 0).
    Vector3 point;
    BoxCollider2D* collider = nullptr;
    GameObject* target = nullptr;
};

} // namespace Platform
