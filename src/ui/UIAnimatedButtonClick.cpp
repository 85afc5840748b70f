#include "ui/UIAnimatedButtonClick.h"

#include "platform/core/GameObject.h"

namespace Quorvel::QuorvelGUI {

void UIAnimatedButtonClick::OnEnable()
{
    UIButtonSceneManagerClick::OnEnable();
    if (auto* parent = GetGameObject().Parent()) {
        animation = parent->GetComponentInChildren<Platform::Animation>();
    }
    // Added after the press handler of the click button, so the pressed look comes first.
    if (auto* press = pressGesture.Get(); press && PlaysOnPress()) {
        playConnection = press->Pressed.Connect(this, &UIAnimatedButtonClick::OnPressedPlayAnimation);
    }
}

void UIAnimatedButtonClick::OnDisable()
{
    UIButtonClick::OnDisable();
    playConnection.Reset();
}

void UIAnimatedButtonClick::OnPressedPlayAnimation(Platform::Gesture&) { PlayAnimation(); }

Platform::AnimationState* UIAnimatedButtonClick::DefaultClipState()
{
    auto* menu = animation.Get();
    if (!menu || !menu->clip) {
        return nullptr;
    }
    // Play() would add the default clip on first use; the state is wanted before that.
    if (!menu->GetState(menu->clip->Name())) {
        menu->AddClip(menu->clip);
    }
    return menu->GetState(menu->clip->Name());
}

void UIAnimatedButtonClick::PlayAnimation()
{
    Platform::AnimationState* clipState = DefaultClipState();
    if (!clipState) {
        return;
    }
    if (played) {
        clipState->speed = 1;
        played = false;
    } else {
        // Opening runs the clip backward from its end.
        clipState->speed = -1;
        clipState->time = clipState->Length();
        played = true;
    }
    animation->Play(Platform::Animation::PlayMode::StopAll);
}

void UIAnimatedButtonClick::RewindAnimation()
{
    if (!played) {
        return;
    }
    Platform::AnimationState* clipState = DefaultClipState();
    if (!clipState) {
        return;
    }
    clipState->speed = 1;
    animation->Play(Platform::Animation::PlayMode::StopAll);
    played = false;
}

} // namespace Quorvel::QuorvelGUI
