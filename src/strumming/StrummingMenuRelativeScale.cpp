/*
 * Fits the strumming menu to the screen's aspect ratio. Start records the scales the menu and its
 * sprite were made with, and Fit derives each new size from those records, so repeated orientation
 * changes do not add up. A change that arrives before Start has measured is ignored.
 */
#include "strumming/StrummingMenuRelativeScale.h"

#include "app/ScreenRelativePosition.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace Quorvel::Guitar {

void StrummingMenuRelativeScale::Start()
{
    auto& menu = GetGameObject();
    menuScale_ = menu.LocalScale();
    if (const auto* sprite = menu.Find("Sprite")) {
        spriteScale_ = sprite->LocalScale();
    }
    measured_ = true;
    Fit();
}

void StrummingMenuRelativeScale::OnEnable()
{
    screenChange_ =
        Utils::OrientationListener::OrientationChange.Connect(this, &StrummingMenuRelativeScale::OnScreenChange);
}

void StrummingMenuRelativeScale::OnDisable() { screenChange_.Reset(); }

void StrummingMenuRelativeScale::OnScreenChange(Utils::OrientationListener::Orientation) { Fit(); }

void StrummingMenuRelativeScale::Fit()
{
    const auto* camera = Platform::Camera::Main();
    if (!camera || !measured_) {
        return;
    }
    // An aspect of 1.6 gives 0, 1.9 gives about 0.123, and 2.2 would give 0.423 but is held at
    // 0.2.
    const float x = std::clamp(camera->Aspect() - WidestUnscaledAspect, 0.0f, MaxShrink);
    auto& menu = GetGameObject();
    menu.SetLocalScale({menuScale_.x - x, menuScale_.y - x, menuScale_.z});
    if (auto* sprite = menu.Find("Sprite")) {
        sprite->SetLocalScale({spriteScale_.x + x, spriteScale_.y + x, spriteScale_.z});
    }
    // The menu's place depends on its size.
    if (auto* place = menu.GetComponent<Utils::ScreenRelativePosition>()) {
        place->RefreshPosition();
    }
}

} // namespace Quorvel::Guitar
