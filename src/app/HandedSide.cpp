/*
 * Mirrors an object's horizontal screen edge for left-handed players and follows the setup as it
 * changes. Each pass starts from the edge remembered in Awake, so repeated changes do not add up.
 */
#include "app/HandedSide.h"

#include "platform/core/GameObject.h"

namespace Quorvel::Utils {

ScreenRelativePosition::VerticalEdge HandedSide::EdgeFor(ScreenRelativePosition::VerticalEdge rightHanded,
                                                         const Guitar::GuitarSetup::Values& values)
{
    using Edge = ScreenRelativePosition::VerticalEdge;
    if (Guitar::GuitarSetup::Get(values, Guitar::GuitarSetup::Value::LeftHanded) == 0) {
        return rightHanded;
    }
    if (rightHanded == Edge::LEFT) {
        return Edge::RIGHT;
    }
    // Any edge other than left or right, such as the centre, is the same for both hands.
    return rightHanded == Edge::RIGHT ? Edge::LEFT : rightHanded;
}

void HandedSide::Awake()
{
    place = GetGameObject().GetComponent<ScreenRelativePosition>();
    if (auto* own = place.Get()) {
        // Read before the first Apply overwrites it; read later, an already mirrored edge would be
        // taken for the right-handed one.
        rightHandedEdge = own->verticalEdge;
    }
    Apply(Guitar::GuitarSetup::Current());
}

void HandedSide::OnEnable()
{
    changedConnection_ = Guitar::GuitarSetup::Changed().Connect(this, &HandedSide::Apply);
    Apply(Guitar::GuitarSetup::Current());
}

void HandedSide::OnDisable() { changedConnection_.Reset(); }

void HandedSide::Apply(const Guitar::GuitarSetup::Values& values)
{
    if (auto* own = place.Get()) {
        own->verticalEdge = EdgeFor(rightHandedEdge, values);
        own->RefreshPosition();
    }
}

} // namespace Quorvel::Utils
