/*
 * Keeps the list of registered colliders and picks the one that a world point hits. Each query
 * scans the whole list, drops colliders that miss the point or are clipped there, and compares the
 * rest by depth, then by enable serial.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/ClipRect.h"

#include <algorithm>

namespace Platform {

namespace {

/// Whether a clip rect on the object or an ancestor cuts the point away: what is not drawn there
/// must not take the touch either.
bool ClippedAway(const GameObject& object, Vector2 world, const std::vector<ClipRect*>& clips)
{
    // Clip rects nest: the point must lie inside each one found on the way up to the root.
    for (const GameObject* node = &object; node; node = node->Parent()) {
        for (const ClipRect* rect : clips) {
            if (rect->gameObject() == node && !rect->WorldBounds().Contains2D(world)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

std::uint64_t Physics2D::Register(BoxCollider2D& collider)
{
    colliders_.push_back(&collider);
    // Serials only grow, so a collider registered again outranks those registered before it.
    return nextSerial_++;
}

void Physics2D::Unregister(BoxCollider2D& collider) { std::erase(colliders_, &collider); }

BoxCollider2D* Physics2D::OverlapPoint(Vector2 world) const
{
    BoxCollider2D* best = nullptr;
    float bestZ = 0;
    const auto& clips = ClipRect::Enabled();
    for (BoxCollider2D* collider : colliders_) {
        if (!collider->OverlapPoint(world)) {
            continue;
        }
        if (!clips.empty() && ClippedAway(collider->GetGameObject(), world, clips)) {
            continue;
        }
        const float z = collider->GetGameObject().Position().z;
        // With serials 3 and 5 both at z 0, 5 wins; a collider at z -1 beats both.
        if (!best || z < bestZ || (z == bestZ && collider->EnableSerial() > best->EnableSerial())) {
            best = collider;
            bestZ = z;
        }
    }
    return best;
}

} // namespace Platform
