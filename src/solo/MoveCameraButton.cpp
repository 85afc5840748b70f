#include "solo/MoveCameraButton.h"

#include "platform/core/Engine.h"

namespace Quorvel::Guitar {

void MoveCameraButton::Awake()
{
    UIButtonClick::Awake();
    soloModeCamera = Platform::Engine::Get().FindObjectOfType<SoloModeCamera>();
}

void MoveCameraButton::OnEnable()
{
    UIButtonClick::OnEnable();
    // After the click button's own press handler, so the pressed look shows before the glide starts.
    if (auto* press = pressGesture.Get()) {
        pressedConnection_ = press->Pressed.Connect(this, &MoveCameraButton::MoveCameraButtonHandler);
    }
}

void MoveCameraButton::OnDisable()
{
    UIButtonClick::OnDisable();
    pressedConnection_.Reset();
}

void MoveCameraButton::MoveCameraButtonHandler(Platform::Gesture&)
{
    if (auto* camera = Camera()) {
        camera->MoveCamera(cameraMovesType, cameraMoveDirection);
    }
}

SoloModeCamera* MoveCameraButton::Camera()
{
    // A camera made after this button (or a new one after a scene change) is found on the next press.
    if (!soloModeCamera) {
        soloModeCamera = Platform::Engine::Get().FindObjectOfType<SoloModeCamera>();
    }
    return soloModeCamera.Get();
}

} // namespace Quorvel::Guitar
