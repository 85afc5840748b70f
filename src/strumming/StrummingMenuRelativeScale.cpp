/*
 * Takes the camera's excess aspect off the menu's x and y scale and adds it to its Sprite child.
 */
#include "strumming/StrummingMenuRelativeScale.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace Quorvel::Guitar {

void StrummingMenuRelativeScale::Start()
{
    auto* camera = Platform::Camera::Main();
    if (!camera) {
        return;
    }
    const float x = camera->Aspect() - WidestUnscaledAspect;
    // At aspect 2.0 x is 0.223, so a scale of 1 becomes 0.777; written negated, the test also
    // stops NaN.
    if (!(x > 0)) {
        return;
    }
    auto& menu = GetGameObject();
    const auto before = menu.LocalScale();
    menu.SetLocalScale({before.x - x, before.y - x, before.z});
    if (menu.LocalScale().x == before.x && menu.LocalScale().y == before.y) {
        return;
    }
    if (auto* sprite = menu.Find("Sprite")) {
        const auto scale = sprite->LocalScale();
        sprite->SetLocalScale({scale.x + x, scale.y + x, scale.z});
    }
}

} // namespace Quorvel::Guitar
