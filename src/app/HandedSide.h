#pragma once

#include "app/ScreenRelativePosition.h"
#include "guitar/GuitarSetup.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Object.h"

namespace Quorvel::Utils {

/// Puts its object's screen place on the other side for a left-handed player: an object pinned to the
/// left edge goes to the right one and the other way round.
class HandedSide : public Platform::Component {
public:
    /// The edge for a player of `values`, given the right-handed one.
    static ScreenRelativePosition::VerticalEdge EdgeFor(ScreenRelativePosition::VerticalEdge rightHanded,
                                                        const Guitar::GuitarSetup::Values& values);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(const Guitar::GuitarSetup::Values& values);

    Platform::Ref<ScreenRelativePosition> place;
    ScreenRelativePosition::VerticalEdge rightHandedEdge = ScreenRelativePosition::VerticalEdge::CENTER;
    Platform::Connection changedConnection_;
};

} // namespace Quorvel::Utils
