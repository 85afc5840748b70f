#include "platform/input/PanGesture.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace Platform {

namespace {

/// Which pans hold which touches, so that unfriendly pans exclude each other.
class PanClaims : public Service {
public:
    std::map<int, std::vector<PanGesture*>> byTouch;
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
    if (!other.IsFriendly(*this)) {
        other.friendly_.emplace_back(this);
    }
}

bool PanGesture::IsFriendly(const PanGesture& other) const
{
    return std::any_of(friendly_.begin(), friendly_.end(), [&](const Ref<PanGesture>& f) { return f.Get() == &other; });
}

bool PanGesture::IsPanning() const
{
    return panning_ ||
        std::any_of(panningTouches_.begin(), panningTouches_.end(), [](const auto& entry) { return entry.second; });
}

bool PanGesture::TryClaim(const std::vector<int>& touchIds)
{
    auto& claims = Claims().byTouch;
    for (int id : touchIds) {
        for (PanGesture* holder : claims[id]) {
            if (holder != this && !IsFriendly(*holder)) {
                return false;
            }
        }
    }
    for (int id : touchIds) {
        claims[id].push_back(this);
    }
    return true;
}

void PanGesture::Release(const std::vector<int>& touchIds)
{
    if (!Engine::Exists()) {
        return;
    }
    auto& claims = Claims().byTouch;
    for (int id : touchIds) {
        auto it = claims.find(id);
        if (it != claims.end()) {
            std::erase(it->second, this);
            if (it->second.empty()) {
                claims.erase(it);
            }
        }
    }
}

void PanGesture::TouchMoved(const Touch& touch)
{
    if (!Holds(touch.id)) {
        return;
    }
    UpdateHeld(touch);
    const bool moved = (touch.position - touch.startPosition).Length() >= threshold;

    if (combineTouches) {
        if (!panning_) {
            if (!moved) {
                return;
            }
            std::vector<int> ids;
            for (const auto& held : held_) {
                ids.push_back(held.id);
            }
            if (!TryClaim(ids)) {
                return;
            }
            panning_ = true;
            Report(PanStarted, held_);
            if (!IsActiveAndEnabled()) {
                return;
            }
        }
        Report(Panned, held_);
        return;
    }

    bool& panning = panningTouches_[touch.id];
    if (!panning) {
        if (!moved || !TryClaim({touch.id})) {
            return;
        }
        panning = true;
        Report(PanStarted, {touch});
        if (!IsActiveAndEnabled() || !panningTouches_[touch.id]) {
            return;
        }
    }
    Report(Panned, {touch});
}

void PanGesture::TouchEnded(const Touch& touch)
{
    if (!Holds(touch.id)) {
        return;
    }
    RemoveHeld(touch.id);
    Release({touch.id});
    if (combineTouches) {
        if (held_.empty() && panning_) {
            panning_ = false;
            Report(PanCompleted, {touch});
        }
        return;
    }
    const bool wasPanning = panningTouches_[touch.id];
    panningTouches_.erase(touch.id);
    if (wasPanning) {
        Report(PanCompleted, {touch});
    }
}

void PanGesture::Reset()
{
    std::vector<int> ids;
    for (const auto& held : held_) {
        ids.push_back(held.id);
    }
    Release(ids);
    Gesture::Reset();
    panning_ = false;
    panningTouches_.clear();
}

void PanGesture::OnDestroy() { Reset(); }

} // namespace Platform
