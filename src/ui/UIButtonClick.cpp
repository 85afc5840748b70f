/*
 * Turns press, pan and release gestures into a click that a drag cancels. Awake must find the
 * gestures before OnEnable connects them; the handlers then pass hits over a 2D collider to the
 * Touch methods. TouchDown clears wasPanned, TouchMove sets it, and TouchUp reads it to decide on
 * the click.
 */
#include "ui/UIButtonClick.h"

#include "platform/core/GameObject.h"

namespace Quorvel::QuorvelGUI {

void UIButtonClick::TouchDown(const Platform::TouchHit& hit)
{
    wasPanned = false;
    // Runs before the state changes, because the base may take the sprite shown now as the default
    // icon; afterwards it could be the pressed one.
    UIBaseButton::TouchDown(hit);
    if (_currentState != BUTTON_STATE::DISABLE) {
        state(BUTTON_STATE::ENABLE);
    }
}

void UIButtonClick::TouchMove(const Platform::TouchHit& hit)
{
    wasPanned = true;
    UIBaseButton::TouchMove(hit);
    if (_currentState == BUTTON_STATE::ENABLE) {
        state(BUTTON_STATE::NORMAL);
    }
    // One move is enough to cancel the click; the rest of the drag is not reported.
    SetPanEnabled(false);
}

void UIButtonClick::TouchUp(const Platform::TouchHit& hit)
{
    UIBaseButton::TouchUp(hit);
    // Undoes the switch-off in TouchMove; otherwise the next drag would go unnoticed and end in a
    // click.
    SetPanEnabled(true);
    if (_currentState != BUTTON_STATE::DISABLE) {
        state(BUTTON_STATE::NORMAL);
    }
    // The click comes after the return to NORMAL, so a state set by a click handler is not
    // overwritten. A disabled button gets here too; ButtonClick decides what that means.
    if (!wasPanned) {
        ButtonClick();
    }
}

void UIButtonClick::OutOfButtonTouchUp()
{
    SetPanEnabled(true);
    if (_currentState != BUTTON_STATE::DISABLE) {
        state(BUTTON_STATE::NORMAL);
    }
}

void UIButtonClick::Awake()
{
    auto& object = GetGameObject();
    pressGesture = object.GetComponent<Platform::PressGesture>();
    releaseGesture = object.GetComponent<Platform::ReleaseGesture>();
    panGesture = object.GetComponent<Platform::PanGesture>();
    if (auto* press = pressGesture.Get()) {
        press->ignoreChildren = true;
    }
    if (auto* release = releaseGesture.Get()) {
        release->ignoreChildren = true;
    }
}

void UIButtonClick::OnEnable()
{
    UIBaseButton::OnEnable();
    if (auto* press = pressGesture.Get()) {
        pressConnection = press->Pressed.Connect(this, &UIButtonClick::OnPressed);
    }
    if (auto* release = releaseGesture.Get()) {
        releaseConnection = release->Released.Connect(this, &UIButtonClick::OnReleased);
    }
    // Without a pan gesture no drag is reported, so a release over a collider clicks however far
    // the finger went.
    if (auto* pan = panGesture.Get()) {
        panConnection = pan->Panned.Connect(this, &UIButtonClick::OnPanned);
    }
}

void UIButtonClick::OnDisable()
{
    UIBaseButton::OnDisable();
    pressConnection.Reset();
    releaseConnection.Reset();
    panConnection.Reset();
}

void UIButtonClick::OnPressed(Platform::Gesture& gesture)
{
    if (const auto hit = gesture.GetScreenPositionHitData(); hit.isHit2D) {
        TouchDown(hit);
    }
}

void UIButtonClick::OnReleased(Platform::Gesture& gesture)
{
    if (const auto hit = gesture.GetScreenPositionHitData(); hit.isHit2D) {
        TouchUp(hit);
    } else {
        OutOfButtonTouchUp();
    }
}

void UIButtonClick::OnPanned(Platform::Gesture& gesture)
{
    if (const auto hit = gesture.GetScreenPositionHitData(); hit.isHit2D) {
        TouchMove(hit);
    }
}

void UIButtonClick::SetPanEnabled(bool enabled)
{
    if (auto* pan = panGesture.Get()) {
        pan->SetEnabled(enabled);
    }
}

} // namespace Quorvel::QuorvelGUI
