/*
 * Ties the press and release gestures to the StrummingController on the main camera's object. A
 * press hands over this object's name, from which the controller picks the action, and a release
 * ends it. Both connections are made on enable and reset on disable, so a disabled button no
 * longer drives the controller through them.
 */
#include "strumming/UIStrummingButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "strumming/StrummingController.h"

namespace Quorvel::Guitar {

void UIStrummingButton::Awake()
{
    UIButtonClick::Awake();
    if (auto* camera = Platform::Camera::Main()) {
        strummingController = camera->GetGameObject().GetComponent<StrummingController>();
    }
    // Without a controller the button stays usable, but its press and release handlers do nothing.
    if (!strummingController) {
        Platform::Log::Error("missing script StrummingController in MainCamera");
    }
}

void UIStrummingButton::OnEnable()
{
    UIButtonClick::OnEnable();
    if (auto* press = pressGesture.Get()) {
        strummingPressConnection = press->Pressed.Connect(this, &UIStrummingButton::OnStrummingPressed);
    }
    if (auto* release = releaseGesture.Get()) {
        strummingReleaseConnection = release->Released.Connect(this, &UIStrummingButton::OnStrummingReleased);
    }
}

void UIStrummingButton::OnDisable()
{
    UIButtonClick::OnDisable();
    strummingPressConnection.Reset();
    strummingReleaseConnection.Reset();
}

void UIStrummingButton::OnStrummingPressed(Platform::Gesture& /*gesture*/)
{
    if (auto* controller = strummingController.Get()) {
        controller->ButtonClick(GetGameObject().Name());
    }
}

void UIStrummingButton::OnStrummingReleased(Platform::Gesture& /*gesture*/)
{
    if (auto* controller = strummingController.Get()) {
        controller->ButtonReleased();
    }
}

} // namespace Quorvel::Guitar
