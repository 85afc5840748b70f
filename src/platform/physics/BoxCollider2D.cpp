/*
 * Turns a box given in its object's space into world bounds for point tests, and stays registered
 * with Physics2D while enabled, taking a new serial at each enabling.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"

#include <cmath>

namespace Platform {

Bounds BoxCollider2D::WorldBounds() const
{
    const GameObject& object = GetGameObject();
    const Vector3 scale = object.LossyScale();
    const Vector3 center = object.TransformPoint({offset.x, offset.y, 0});
    // These are half extents; fabs keeps them positive under a mirroring scale: size 2 at scale -3
    // gives 3.
    return {center, {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f, 0}};
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const { return WorldBounds().Contains2D(world); }

void BoxCollider2D::OnEnable() { enableSerial_ = Physics2D::Get().Register(*this); }

void BoxCollider2D::OnDisable() { Physics2D::Get().Unregister(*this); }

} // namespace Platform
