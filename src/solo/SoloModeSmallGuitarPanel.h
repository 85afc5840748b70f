#pragma once

#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace Platform {
class GameObject;
class Gesture;
class PanGesture;
class PressGesture;
} // namespace Platform

namespace Quorvel::Guitar {

class GuitarModel;
class SoloModeCamera;

/// The solo screen's overview of the whole neck: a shade on it marks the stretch in view and follows
/// every glide, and a touch or a drag on it sends the view there.
class SoloModeSmallGuitarPanel : public Platform::Component {
public:
    /// Width of the panel's touch area, which the camera maps onto the neck.
    float ColliderSizeX() const { return colliderSizeX; }

    /// Starts the shade following the view, unless it already does or the panel is off.
    void UpdateShade();

    /// Whether the shade is following a glide.
    bool IsShadeMoving() const { return shadeMoving; }

    /// The child that marks the view.
    static constexpr const char* ShadeName = "Shade";

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSmallGuitarGesture(Platform::Gesture& gesture);
    void OnCameraStopMoving();
    void OnCameraSizeChange();
    /// The shade as wide, on the small guitar, as the view is on the neck.
    void SizeShade();
    Platform::Task MoveShade();

    Platform::Ref<Quorvel::Guitar::GuitarModel> guitarModel;
    Platform::Ref<Platform::GameObject> shade;
    Platform::Vector3 shadePosition;
    bool shadeMoving = false;
    float shadeSizeX = 0;
    Platform::Ref<Platform::PressGesture> pressGesture;
    Platform::Ref<Platform::PanGesture> panGesture;
    Platform::Ref<SoloModeCamera> soloModeCamera;
    float colliderSizeX = 0;
    bool isCameraMoving = false;

    Platform::TaskHandle shadeTask_;
    Platform::Connection pressed_;
    Platform::Connection panned_;
    Platform::Connection startMoving_;
    Platform::Connection stopMoving_;
    Platform::Connection sizeChange_;
};

} // namespace Quorvel::Guitar
