/*
 * Mirrors a guitar object through the signs of its local scale and takes world points back through
 * those same signs. Enabling subscribes to setup changes, so each later change runs Apply again
 * until disabling drops the subscription.
 */
#include "guitar/NeckMirror.h"

#include "platform/core/GameObject.h"

namespace Quorvel::Guitar {

float NeckMirror::SideOf(const GuitarSetup::Values& values)
{
    return GuitarSetup::Get(values, GuitarSetup::Value::LeftHanded) != 0 ? -1.0f : 1.0f;
}

Platform::Vector3 NeckMirror::ScaleOf(const GuitarSetup::Values& values)
{
    const float flip = GuitarSetup::Get(values, GuitarSetup::Value::StringsFlipped) != 0 ? -1.0f : 1.0f;
    return {SideOf(values), flip, 1};
}

Platform::Vector2 NeckMirror::ToNeck(Platform::Vector2 world, const GuitarSetup::Values& values)
{
    // Multiplying by 1 or -1 is its own inverse: for the left hand alone (2, 3) becomes (-2, 3),
    // and back again.
    const auto scale = ScaleOf(values);
    return {world.x * scale.x, world.y * scale.y};
}

// Awake as well as OnEnable: the scene's first layout pass may come before the object is enabled.
void NeckMirror::Awake() { Apply(GuitarSetup::Current()); }

void NeckMirror::OnEnable()
{
    changedConnection_ = GuitarSetup::Changed().Connect(this, &NeckMirror::Apply);
    // Changes made while disabled went unheard, so the current setup is applied at once.
    Apply(GuitarSetup::Current());
}

void NeckMirror::OnDisable() { changedConnection_.Reset(); }

void NeckMirror::Apply(const GuitarSetup::Values& values)
{
    auto scale = ScaleOf(values);
    if (!followsHand) {
        scale.x = 1;
    }
    if (!followsStringsFlip) {
        scale.y = 1;
    }
    GetGameObject().SetLocalScale(scale);
}

} // namespace Quorvel::Guitar
