/*
 * Places a line across the guitar neck where the capo sits. While enabled it listens for setup
 * changes, and both enabling and each change end in Place, which hides the line or moves it to the
 * x that BarX works out from the neck's fret wires.
 */
#include "guitar/CapoBar.h"

#include "guitar/GuitarModel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"

#include <algorithm>

namespace Quorvel::Guitar {

float CapoBar::BarX(GuitarModel& model, int capo)
{
    const auto& wires = model.FretsScreenPositionsX();
    // Wires are counted from fret 1, so fret 3 reads index 2; a capo beyond the last wire is drawn
    // at the last one.
    const int fret = std::clamp(capo, 1, static_cast<int>(wires.size()));
    const float wire = wires[static_cast<std::size_t>(fret - 1)];
    // The first fret has no wire before it, so its length is measured from the nut.
    const float before = fret == 1 ? model.nutPositionX : wires[static_cast<std::size_t>(fret - 2)];
    // With wires at 3 and 4, the bar stands at 4 - 0.2 * 1 = 3.8.
    return wire - BehindWire * (wire - before);
}

void CapoBar::Awake()
{
    line = GetGameObject().GetComponent<Platform::LineRenderer>();
    model = GetGameObject().GetComponentInParent<GuitarModel>();
    if (!model) {
        // A picture of the neck (chord mode's small guitar) draws the scene's neck in that neck's units.
        model = Platform::Engine::Get().FindObjectOfType<GuitarModel>();
    }
}

void CapoBar::OnEnable()
{
    changedConnection_ = GuitarSetup::Changed().Connect(this, &CapoBar::Place);
    // Changes made while disabled were not heard, so the current setup is applied at once.
    Place(GuitarSetup::Current());
}

void CapoBar::OnDisable() { changedConnection_.Reset(); }

void CapoBar::Place(const GuitarSetup::Values& values)
{
    auto* bar = line.Get();
    auto* neck = model.Get();
    if (!bar || !neck) {
        return;
    }
    const int capo = GuitarSetup::Get(values, GuitarSetup::Value::Capo);
    bar->SetEnabled(capo > 0);
    if (capo > 0) {
        const float x = BarX(*neck, capo);
        bar->SetPositions({{x, bottomY, 0}, {x, topY, 0}});
    }
}

} // namespace Quorvel::Guitar
