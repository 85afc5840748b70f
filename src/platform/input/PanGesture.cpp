/*
 * Turns the movements of held touches into pan events, as one pan over all held touches when
 * combineTouches is set, else as one pan per touch. Before it starts, a pan must claim its touches
 * in a list shared through the engine, and a claim by an unfriendly pan refuses it. Claims go when
 * a touch ends or the gesture is reset.
 */
#include "platform/input/PanGesture.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <vector>

namespace Platform {

namespace {

/// Which pans hold which touches, so that unfriendly pans exclude each other. A flat list: a handful of
/// claims at a time, and claiming on a touch's first move must not allocate.
class PanClaims : public Service {
public:
    struct Claim {
        int touchId;
        PanGesture* pan;
    };
    PanClaims() { claims.reserve(64); }
    std::vector<Claim> claims;
};

PanClaims& Claims() { return Engine::Get().GetService<PanClaims>(); }

} // namespace

void PanGesture::AddFriendlyGesture(PanGesture& other)
{
    if (&other == this) {
        return;
    }
    if (!IsFriendly(other)) {
        friendly_.emplace_back(&other);
    }
    // Each side is checked separately, so repeating the call adds no second entry on either.
    if (!other.IsFriendly(*this)) {
        other.friendly_.emplace_back(this);
    }
}

bool PanGesture::IsFriendly(const PanGesture& other) const
{
    return std::any_of(friendly_.begin(), friendly_.end(), [&](const Ref<PanGesture>& f) { return f.Get() == &other; });
}

bool PanGesture::IsPanning() const { return panning_ || !panningTouches_.empty(); }

bool PanGesture::IsPanningTouch(int touchId) const
{
    return std::find(panningTouches_.begin(), panningTouches_.end(), touchId) != panningTouches_.end();
}

void PanGesture::CollectHeldIds()
{
    heldIds_.clear();
    for (const auto& held : held_) {
        heldIds_.push_back(held.id);
    }
}

bool PanGesture::TryClaim(std::span<const int> touchIds)
{
    auto& claims = Claims().claims;
    // All claims are checked before one is added, so a refusal leaves the list unchanged.
    for (const auto& claim : claims) {
        if (claim.pan != this && !IsFriendly(*claim.pan) &&
            std::find(touchIds.begin(), touchIds.end(), claim.touchId) != touchIds.end()) {
            return false;
        }
    }
    for (int id : touchIds) {
        claims.push_back({id, this});
    }
    return true;
}

void PanGesture::Release(std::span<const int> touchIds)
{
    // The claims are a service of the engine, so without an engine there is no list to clear.
    if (!Engine::Exists()) {
        return;
    }
    std::erase_if(Claims().claims, [&](const PanClaims::Claim& claim) {
        return claim.pan == this && std::find(touchIds.begin(), touchIds.end(), claim.touchId) != touchIds.end();
    });
}

void PanGesture::TouchMoved(const Touch& touch)
{
    if (!Holds(touch.id)) {
        return;
    }
    UpdateHeld(touch);
    // This is the straight distance from the start, not the path travelled: with threshold 8, an
    // offset of (5, 6) is about 7.8 and waits, while (6, 6) is about 8.5 and starts.
    const bool moved = (touch.position - touch.startPosition).Length() >= threshold;

    if (combineTouches) {
        if (!panning_) {
            if (!moved) {
                return;
            }
            CollectHeldIds();
            if (!TryClaim(heldIds_)) {
                return;
            }
            panning_ = true;
            Report(PanStarted, held_);
            // A PanStarted handler may have disabled this gesture, in which case Panned must not
            // follow.
            if (!IsActiveAndEnabled()) {
                return;
            }
        }
        Report(Panned, held_);
        return;
    }

    if (!IsPanningTouch(touch.id)) {
        if (!moved || !TryClaim(std::span<const int>(&touch.id, 1))) {
            return;
        }
        panningTouches_.push_back(touch.id);
        Report(PanStarted, touch);
        if (!IsActiveAndEnabled() || !IsPanningTouch(touch.id)) {
            return;
        }
    }
    Report(Panned, touch);
}

void PanGesture::TouchEnded(const Touch& touch)
{
    if (!Holds(touch.id)) {
        return;
    }
    RemoveHeld(touch.id);
    Release(std::span<const int>(&touch.id, 1));
    if (combineTouches) {
        if (held_.empty() && panning_) {
            // Cleared before the report, so a handler that asks IsPanning gets false.
            panning_ = false;
            Report(PanCompleted, touch);
        }
        return;
    }
    if (std::erase(panningTouches_, touch.id) > 0) {
        Report(PanCompleted, touch);
    }
}

void PanGesture::Reset()
{
    // The ids are gathered before the base class resets, because Release needs them to find this
    // pan's claims.
    CollectHeldIds();
    Release(heldIds_);
    Gesture::Reset();
    panning_ = false;
    panningTouches_.clear();
}

void PanGesture::OnDestroy() { Reset(); }

} // namespace Platform
