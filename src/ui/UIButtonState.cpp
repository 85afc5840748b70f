/*
 * Toggles the button the moment it is pressed, driven by gestures on its own object. Awake looks
 * the gestures up, OnEnable connects them and OnDisable drops the connections, so presses are
 * heard only while the button is enabled. Each handler passes a touch on only when a 2D collider
 * lies under the finger. The first pan passed on switches the pan gesture off, and the release
 * switches it on again.
 */
#include "ui/UIButtonState.h"

#include "platform/core/GameObject.h"

namespace Quorvel::QuorvelGUI {

void UIButtonState::TouchDown(const Platform::TouchHit& hit)
{
    UIBaseButton::TouchDown(hit);
    if (_currentState == BUTTON_STATE::DISABLE) {
        return;
    }
    // The state changes before ButtonClick, so whatever the click runs reads the new value. Both
    // accessors are virtual, which lets a subclass such as UIButtonSettingsTick decide what the
    // state shows.
    state(state() == BUTTON_STATE::ENABLE ? BUTTON_STATE::NORMAL : BUTTON_STATE::ENABLE);
    ButtonClick();
}

void UIButtonState::TouchMove(const Platform::TouchHit& hit)
{
    UIBaseButton::TouchMove(hit);
    SetPanEnabled(false);
}

void UIButtonState::TouchUp(const Platform::TouchHit& hit)
{
    UIBaseButton::TouchUp(hit);
    SetPanEnabled(true);
}

void UIButtonState::Awake()
{
    auto& object = GetGameObject();
    pressGesture = object.GetComponent<Platform::PressGesture>();
    releaseGesture = object.GetComponent<Platform::ReleaseGesture>();
    panGesture = object.GetComponent<Platform::PanGesture>();
}

void UIButtonState::OnEnable()
{
    UIBaseButton::OnEnable();
    // A gesture missing from the object just leaves its handler unconnected; the others still
    // work.
    if (auto* press = pressGesture.Get()) {
        pressConnection = press->Pressed.Connect(this, &UIButtonState::OnPressed);
    }
    if (auto* release = releaseGesture.Get()) {
        releaseConnection = release->Released.Connect(this, &UIButtonState::OnReleased);
    }
    if (auto* pan = panGesture.Get()) {
        panConnection = pan->Panned.Connect(this, &UIButtonState::OnPanned);
    }
}

void UIButtonState::OnDisable()
{
    UIBaseButton::OnDisable();
    pressConnection.Reset();
    releaseConnection.Reset();
    panConnection.Reset();
}

void UIButtonState::OnPressed(Platform::Gesture& gesture)
{
    if (const auto hit = gesture.GetScreenPositionHitData(); hit.isHit2D) {
        TouchDown(hit);
    }
}

void UIButtonState::OnReleased(Platform::Gesture& gesture)
{
    // The toggle happened on the press: a release over nothing has nothing left to undo, but the
    // drag it ended must not leave the next touch's drag unreported.
    if (const auto hit = gesture.GetScreenPositionHitData(); hit.isHit2D) {
        TouchUp(hit);
    } else {
        SetPanEnabled(true);
    }
}

void UIButtonState::OnPanned(Platform::Gesture& gesture)
{
    if (const auto hit = gesture.GetScreenPositionHitData(); hit.isHit2D) {
        TouchMove(hit);
    }
}

void UIButtonState::SetPanEnabled(bool enabled)
{
    if (auto* pan = panGesture.Get()) {
        pan->SetEnabled(enabled);
    }
}

} // namespace Quorvel::QuorvelGUI
