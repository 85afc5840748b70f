#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

namespace Platform {

/// Limits drawing to a box: every renderer on this object and its descendants draws only the part that
/// lies inside it (nested boxes intersect). The box lies in the x-y plane of its object and scales with
/// it, like a 2D box collider. Only enabled clip rects on active objects take part.
class ClipRect : public Component {
public:
    Vector2 size{1, 1};
    Vector2 offset{0, 0};

    /// The box in world coordinates.
    Bounds WorldBounds() const;

    /// The clip rects enabled now.
    static const std::vector<ClipRect*>& Enabled();

protected:
    void OnEnable() final;
    void OnDisable() final;
};

} // namespace Platform
