#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace Platform {

class BoxCollider2D;

/// The point test over all enabled colliders.
///
/// Rule for overlapping colliders: the one nearest to the camera (the smallest world z) wins; among equal
/// z, the one enabled most recently. A collider outside an enabled clip rect on its object or an
/// ancestor is not hit there.
class Physics2D : public Service {
public:
    static Physics2D& Get() { return Engine::Get().GetService<Physics2D>(); }

    /// The first collider under a world point, or nullptr.
    BoxCollider2D* OverlapPoint(Vector2 world) const;
    const std::vector<BoxCollider2D*>& Colliders() const { return colliders_; }

private:
    friend class BoxCollider2D;
    std::uint64_t Register(BoxCollider2D& collider);
    void Unregister(BoxCollider2D& collider);

    std::vector<BoxCollider2D*> colliders_;
    std::uint64_t nextSerial_ = 1;
};

} // namespace Platform
