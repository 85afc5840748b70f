/*
 * Holds the enabled colliders and finds the front one under a point by testing each in turn.
 * Serials rise with each registration and settle ties, so the list's order does not matter.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"

#include <algorithm>

namespace Platform {

std::uint64_t Physics2D::Register(BoxCollider2D& collider)
{
    colliders_.push_back(&collider);
    return nextSerial_++;
}

void Physics2D::Unregister(BoxCollider2D& collider) { std::erase(colliders_, &collider); }

BoxCollider2D* Physics2D::OverlapPoint(Vector2 world) const
{
    BoxCollider2D* best = nullptr;
    float bestZ = 0;
    for (BoxCollider2D* collider : colliders_) {
        if (!collider->OverlapPoint(world)) {
            continue;
        }
        const float z = collider->GetGameObject().Position().z;
        // With z equal, serial 7 beats serial 4; a collider at a smaller z beats both.
        if (!best || z < bestZ || (z == bestZ && collider->EnableSerial() > best->EnableSerial())) {
            best = collider;
            bestZ = z;
        }
    }
    return best;
}

} // namespace Platform
