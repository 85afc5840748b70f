#pragma once

#include "platform/core/Connection.h"
#include "platform/core/Object.h"
#include "platform/input/Gesture.h"
#include "solo/SoloModeCamera.h"
#include "ui/UIButtonClick.h"

namespace Quorvel::Guitar {

/// A solo-mode step button: the press glides the view along the neck by one fret or by a big jump,
/// to the left or to the right. The glide starts when the finger touches the button.
class MoveCameraButton : public QuorvelGUI::UIButtonClick {
public:
    SoloModeCamera::CameraMovesTypes cameraMovesType = SoloModeCamera::CameraMovesTypes::SingleStep;
    SoloModeCamera::CameraMoveDirection cameraMoveDirection = SoloModeCamera::CameraMoveDirection::Left;

protected:
    /// Also finds the scene's solo-mode camera.
    void Awake() override;
    /// Also hands every press to the camera.
    void OnEnable() override;
    void OnDisable() override;

private:
    void MoveCameraButtonHandler(Platform::Gesture& sender);
    SoloModeCamera* Camera();

    Platform::Ref<SoloModeCamera> soloModeCamera;
    Platform::Connection pressedConnection_;
};

} // namespace Quorvel::Guitar
