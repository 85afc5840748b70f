#pragma once

#include "guitar/GuitarSetup.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Math.h"

namespace Quorvel::Guitar {

/// Turns its object round as the player's setup asks: left-handed mirrors it left to right, strings
/// flipped mirrors it top to bottom, both about the object's origin. The guitar's parts are built around
/// that origin as a right-handed guitar; what reads a touch takes the world point back through `ToNeck`,
/// so that the rest of the code never knows which way round the guitar is drawn.
class NeckMirror : public Platform::Component {
public:
    /// Off for what the hand leaves alone.
    bool followsHand = true;
    /// Off for what only the hand mirrors, as the chord mode's guitar top.
    bool followsStringsFlip = true;

    /// The object's scale for the setup: -1 on each mirrored axis.
    static Platform::Vector3 ScaleOf(const GuitarSetup::Values& values);
    /// The point as a right-handed, unflipped guitar has it; the same map takes it back to the world.
    static Platform::Vector2 ToNeck(Platform::Vector2 world, const GuitarSetup::Values& values);
    /// -1 when screen right runs towards the head, else 1.
    static float SideOf(const GuitarSetup::Values& values);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(const GuitarSetup::Values& values);

    Platform::Connection changedConnection_;
};

} // namespace Quorvel::Guitar
