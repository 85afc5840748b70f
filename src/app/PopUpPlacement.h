#pragma once

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace Quorvel::Guitar::detail {

/// Makes the pop-up a child of the main camera, scaled for its half-height against the one the
/// pop-up's template was drawn for and 10 units in front of it: the same apparent size on any camera.
inline void PlaceBeforeMainCamera(Platform::GameObject& popUp, float projectedCameraScale)
{
    auto* camera = Platform::Camera::Main();
    if (!camera) {
        return;
    }
    popUp.SetParent(camera->gameObject(), false);
    const float s = camera->orthographicSize / projectedCameraScale;
    popUp.SetLocalScale({s, s, s});
    popUp.SetLocalPosition({0, 0, 10});
}

} // namespace Quorvel::Guitar::detail
