/*
 * Converts a box in screen pixels to world units by mapping its two opposite corners through the
 * main camera; without a camera the box comes back unchanged.
 */
#include "platform/render/ScreenSpace.h"

#include "platform/render/Camera.h"

namespace Platform::detail {

Bounds ScreenBoxToWorld(const Bounds& screen)
{
    const Camera* camera = Camera::Main();
    if (!camera) {
        return screen;
    }
    const Vector3 lo = camera->ScreenToWorldPoint(screen.Min().XY());
    const Vector3 hi = camera->ScreenToWorldPoint(screen.Max().XY());
    return {{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, screen.center.z},
            {(hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f, 0}};
}

} // namespace Platform::detail
