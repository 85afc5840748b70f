#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>

namespace Platform {

/// An axis-aligned box in the x-y plane of its object, scaled with it. Only enabled colliders on active
/// objects take part in point tests.
class BoxCollider2D : public Component {
public:
    Vector2 size{1, 1};
    Vector2 offset{0, 0};

    /// The box in world coordinates.
    Bounds WorldBounds() const;
    bool OverlapPoint(Vector2 world) const;
    /// Order in which colliders were last enabled; later ones win ties.
    std::uint64_t EnableSerial() const { return enableSerial_; }

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    std::uint64_t enableSerial_ = 0;
};

} // namespace Platform
