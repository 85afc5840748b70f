/*
 * Turns the world box of a row into its 2D size and corners, measuring again on each read and
 * storing nothing.
 */
#include "ui/UIRow.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Renderer.h"

namespace Quorvel::QuorvelGUI {

Platform::Bounds UIRow::Measure(const Platform::GameObject& object)
{
    // The renderer wins when a row has both, so a collider larger than the picture does not change
    // the row's size.
    if (const auto* renderer = object.GetComponent<Platform::Renderer>()) {
        return renderer->WorldBounds();
    }
    if (const auto* collider = object.GetComponent<Platform::BoxCollider2D>()) {
        return collider->WorldBounds();
    }
    Platform::Log::Error("Your row object should have BoxCollider or SpriteRenderer");
    return {};
}

Platform::Vector2 UIRow::rowSize() const { return Measure(GetGameObject()).Size().XY(); }

Platform::Vector2 UIRow::boundsMax() const { return Measure(GetGameObject()).Max().XY(); }

Platform::Vector2 UIRow::boundsMin() const { return Measure(GetGameObject()).Min().XY(); }

} // namespace Quorvel::QuorvelGUI
