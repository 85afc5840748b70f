#include "chords/ChordModeCamera.h"

#include "app/ScreenRelativePosition.h"
#include "guitar/NeckMirror.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace Quorvel::Guitar {

void ChordModeCamera::Start() { FitCamera(); }

void ChordModeCamera::OnEnable()
{
    screenChange_ = Utils::OrientationListener::OrientationChange.Connect(this, &ChordModeCamera::OnScreenChange);
    // The other hand keeps the other edge of the picture.
    setupChange_ = GuitarSetup::Changed().Connect([this](const GuitarSetup::Values&) { FitCamera(); });
}

void ChordModeCamera::OnDisable()
{
    screenChange_.Reset();
    setupChange_.Reset();
}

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
    // The layout without a banner: the background's width, or on wide screens the least half-height with
    // the extra width on the right.
    const float fitted = std::max(backgroundWidth / 2 / aspect, MIN_ORTHOGRAPHIC_SIZE);
    // A banner takes its height off the view, at the bottom or the top: the view grows by that height at
    // both ends, so that the centred layout keeps clear of it wherever it stands. Its height in camera
    // units follows the view's size (a banner is so many pixels), so ask again until it settles.
    float size = fitted;
    for (int i = 0; i < BannerFitSteps; ++i) {
        camera->orthographicSize = size;
        size = fitted + Platform::Device::Ads().TotalBannerHeight();
    }
    auto position = initPosition;
    // The head's edge stays on the background's edge (the left one, the right one for a left hand); the
    // extra width goes to the other side.
    position.x += (size * aspect - backgroundWidth / 2) * NeckMirror::SideOf(GuitarSetup::Current());
    camera->orthographicSize = size;
    GetGameObject().SetPosition(position);
    Utils::ScreenRelativePosition::PlaceAll();
    OnCameraFitted.Invoke();
}

} // namespace Quorvel::Guitar
