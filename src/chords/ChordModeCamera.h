#pragma once

#include "app/OrientationListener.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Platform {
class Camera;
}

namespace Quorvel::Guitar {

/// The chord-mode view on the main orthographic camera: it shows the whole width of the background, and
/// on wide screens keeps a least half-height and adds the extra width on the right; an advertising banner
/// makes it that much taller at both ends. Its presence in a scene is what marks the chord mode.
class ChordModeCamera : public Platform::Component {
public:
    static constexpr float backgroundWidth = 20.48f;
    static constexpr float backgroundHeight = 15.36f;
    static constexpr float MIN_ORTHOGRAPHIC_SIZE = 5.7f;
    /// How often the banner's height is asked anew for the grown view (it settles in two or three).
    static constexpr int BannerFitSteps = 4;

    /// Raised after every fit, once the screen-relative objects stand where the new view puts them.
    static inline Platform::Event<> OnCameraFitted;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Sizes and places the camera for its aspect and the banner, then lets the screen-relative objects
    /// take the banner height into account.
    void FitCamera();
    void OnScreenChange(Utils::OrientationListener::Orientation orientation);

    Platform::Ref<Platform::Camera> cameraMain;
    Platform::Vector3 initPosition{0, -2, -100};
    Platform::Connection screenChange_;
    Platform::Connection setupChange_;
};

} // namespace Quorvel::Guitar
