/*
 * Adds an animation to the toggle: a press plays the clip for the coming state, then changes the
 * state and clicks.
 */
#include "ui/UIButtonStateBubble.h"

#include "platform/core/GameObject.h"

namespace Quorvel::QuorvelGUI {

void UIButtonStateBubble::TouchDown(const Platform::TouchHit&)
{
    if (_currentState == BUTTON_STATE::DISABLE) {
        return;
    }
    // Decided once up front, since the state call below changes what state() returns.
    const bool switchOff = state() == BUTTON_STATE::ENABLE;
    if (auto* animation = animatorButton.Get()) {
        animation->Play(switchOff ? BubbleOutClip : BubbleInClip);
    }
    state(switchOff ? BUTTON_STATE::NORMAL : BUTTON_STATE::ENABLE);
    ButtonClick();
}

void UIButtonStateBubble::Awake()
{
    UIButtonState::Awake();
    animatorButton = GetGameObject().GetComponent<Platform::Animation>();
}

} // namespace Quorvel::QuorvelGUI
