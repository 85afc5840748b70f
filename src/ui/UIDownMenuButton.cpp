#include "ui/UIDownMenuButton.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace Quorvel::Guitar {

void UIDownMenuButton::Awake()
{
    UIButtonClick::Awake();
    // The menu's items start hidden; the opening clip shows them.
    Platform::GameObject* parent = GetGameObject().Parent();
    Platform::GameObject* menu = parent ? parent->Find(MenuObjectName) : nullptr;
    if (!menu) {
        return;
    }
    for (Platform::GameObject* item : menu->Children()) {
        item->SetActive(false);
    }
}

void UIDownMenuButton::OnEnable()
{
    UIAnimatedButtonClick::OnEnable();
    touchConnection = Platform::Input::Get().TouchReceived.Connect(this, &UIDownMenuButton::OnTouch);
}

void UIDownMenuButton::OnDisable()
{
    UIAnimatedButtonClick::OnDisable();
    touchConnection.Reset();
}

void UIDownMenuButton::OnTouch(const Platform::Touch& touch)
{
    if (touch.phase != Platform::TouchPhase::Began || !IsOpen()) {
        return;
    }
    // The button and its menu share a holder: a touch on either is theirs to handle.
    const Platform::GameObject* holder = GetGameObject().Parent();
    const Platform::GameObject* target = Platform::Input::HitAt(touch.position).target;
    if (holder && target && (target == holder || target->IsChildOf(*holder))) {
        return;
    }
    RewindAnimation();
}

} // namespace Quorvel::Guitar
