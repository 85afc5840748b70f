#pragma once

#include "app/ScreenRelativePosition.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace Quorvel::Guitar::detail {

/// Scales the pop-up for the half-height of the layout the main camera shows, against the one the
/// pop-up's template was drawn for: the same apparent size on any camera and any window shape.
inline void ScaleForMainCamera(Platform::GameObject& popUp, float projectedCameraScale)
{
    const auto* camera = Platform::Camera::Main();
    if (!camera) {
        return;
    }
    const float s = Utils::ScreenRelativePosition::LayoutHalfHeight(*camera) / projectedCameraScale;
    if (popUp.LocalScale() != Platform::Vector3{s, s, s}) {
        popUp.SetLocalScale({s, s, s});
    }
}

/// Makes the pop-up a child of the main camera, scaled as above and 10 units in front of it.
inline void PlaceBeforeMainCamera(Platform::GameObject& popUp, float projectedCameraScale)
{
    auto* camera = Platform::Camera::Main();
    if (!camera) {
        return;
    }
    popUp.SetParent(camera->gameObject(), false);
    ScaleForMainCamera(popUp, projectedCameraScale);
    popUp.SetLocalPosition({0, 0, 10});
}

} // namespace Quorvel::Guitar::detail
