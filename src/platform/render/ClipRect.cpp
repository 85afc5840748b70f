/*
 * Computes a clip box in world space and keeps the list of enabled boxes. The list belongs to the
 * engine and holds plain pointers in the order the boxes were enabled; OnDisable removes them.
 */
#include "platform/render/ClipRect.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

class ClipRectRegistry : public Service {
public:
    std::vector<ClipRect*> clips;
};

} // namespace

Bounds ClipRect::WorldBounds() const
{
    const GameObject& object = GetGameObject();
    const Vector3 scale = object.LossyScale();
    const Vector3 center = object.TransformPoint({offset.x, offset.y, 0});
    // Half extents must not be negative, so a mirrored object needs the absolute value: size 3 at
    // scale -2 gives 3, not -3.
    return {center, {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f, 0}};
}

const std::vector<ClipRect*>& ClipRect::Enabled() { return Engine::Get().GetService<ClipRectRegistry>().clips; }

void ClipRect::OnEnable() { Engine::Get().GetService<ClipRectRegistry>().clips.push_back(this); }

void ClipRect::OnDisable() { std::erase(Engine::Get().GetService<ClipRectRegistry>().clips, this); }

} // namespace Platform
