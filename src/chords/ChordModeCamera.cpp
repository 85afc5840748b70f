#include "chords/ChordModeCamera.h"

#include "app/ScreenRelativePosition.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"

namespace Quorvel::Guitar {

void ChordModeCamera::Start() { FitCamera(); }

void ChordModeCamera::OnEnable()
{
    screenChange_ = Utils::OrientationListener::OrientationChange.Connect(this, &ChordModeCamera::OnScreenChange);
}

void ChordModeCamera::OnDisable() { screenChange_.Reset(); }

// A new window shape gets the layout a launch at that shape would give.
void ChordModeCamera::OnScreenChange(Utils::OrientationListener::Orientation) { FitCamera(); }

void ChordModeCamera::FitCamera()
{
    if (!cameraMain) {
        cameraMain = GetGameObject().GetComponent<Platform::Camera>();
    }
    auto* camera = cameraMain.Get();
    if (!camera) {
        return;
    }
    const float aspect = camera->Aspect();
    const float banner = Platform::Device::Ads().TotalBannerHeight();
    auto position = initPosition + Platform::Vector3{banner / 2, banner / 2, 0};
    float size = (1 / aspect) * (banner * 0.5f + backgroundWidth / 2);
    const float minimum = banner * 0.5f + MIN_ORTHOGRAPHIC_SIZE;
    if (size < minimum) {
        // Wide screens: the left edge stays, the extra width goes to the right.
        position.x += (minimum - size) * aspect;
        size = minimum;
    }
    camera->orthographicSize = size;
    GetGameObject().SetPosition(position);
    Utils::ScreenRelativePosition::PlaceAll();
    OnCameraFitted.Invoke();
}

} // namespace Quorvel::Guitar
