#pragma once

#include "guitar/GuitarSetup.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Object.h"

namespace Platform {
class LineRenderer;
} // namespace Platform

namespace Quorvel::Guitar {

class GuitarModel;

/// The capo drawn across the neck: its object's line stands just behind the wire of the capo's fret,
/// from `bottomY` to `topY`, and is hidden with no capo. It follows the guitar's setup as it changes. The
/// neck is the guitar model its object lies under, or else the scene's.
class CapoBar : public Platform::Component {
public:
    float bottomY = -3;
    float topY = 3;
    /// How far behind the wire the bar stands, as a part of the fret's length.
    static constexpr float BehindWire = 0.2f;

    /// x of the bar for a capo at `capo` (1 to the model's frets) on the model's neck.
    static float BarX(GuitarModel& model, int capo);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Place(const GuitarSetup::Values& values);

    Platform::Ref<Platform::LineRenderer> line;
    Platform::Ref<GuitarModel> model;
    Platform::Connection changedConnection_;
};

} // namespace Quorvel::Guitar
