#include "ui/UIDownMenuButton.h"

#include "platform/core/GameObject.h"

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

} // namespace Quorvel::Guitar
