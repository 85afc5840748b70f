#pragma once

#include "platform/core/Object.h"
#include "platform/input/Gesture.h"

#include <span>
#include <vector>

namespace Platform {

/// A simple pan: it starts once a touch has moved `threshold` pixels from where it began, then reports
/// every movement, and completes when its touches lift. Two pans that share a touch exclude each other
/// (the one deepest in the tree wins) unless they are friendly.
class PanGesture : public Gesture {
public:
    Event<Gesture&> PanStarted;
    Event<Gesture&> Panned;
    Event<Gesture&> PanCompleted;

    /// Movement in pixels before the pan starts.
    float threshold = 8;

    /// Lets this pan and `other` run on the same touches (both ways).
    void AddFriendlyGesture(PanGesture& other);
    bool IsFriendly(const PanGesture& other) const;
    /// Whether a pan is running (on any touch, when touches are separate).
    bool IsPanning() const;

protected:
    void TouchMoved(const Touch& touch) override;
    void TouchEnded(const Touch& touch) override;
    void Reset() override;
    void OnDestroy() final;

private:
    bool TryClaim(std::span<const int> touchIds);
    void Release(std::span<const int> touchIds);
    /// Fills heldIds_ with the ids of the touches held.
    void CollectHeldIds();
    bool IsPanningTouch(int touchId) const;

    std::vector<Ref<PanGesture>> friendly_;
    bool panning_ = false;            // combined touches
    std::vector<int> panningTouches_; // separate touches: the ids that pan
    std::vector<int> heldIds_;        // scratch, kept between calls
};

} // namespace Platform
