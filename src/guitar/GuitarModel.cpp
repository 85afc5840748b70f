#include "guitar/GuitarModel.h"

#include <algorithm>
#include <cmath>

namespace Quorvel::Guitar {

namespace {

constexpr float OneMinusFretDistanceRatio = 0.056069434f;

} // namespace

void GuitarModel::Awake() { guitarName.Load(); }

const std::vector<float>& GuitarModel::FretsScreenPositionsX()
{
    if (!fretsScreenPositionsComputed) {
        fretsScreenPositionsComputed = true;
        fretsScreenPositionsX.assign(static_cast<std::size_t>(std::max(fretsCount, 0)), 0.0f);
        for (int k = 1; k <= fretsCount; ++k) {
            // Single precision throughout: the wire table is defined by these float steps.
            const float power = std::pow(fretDistanceRatio, static_cast<float>(k));
            fretsScreenPositionsX[static_cast<std::size_t>(k - 1)] =
                nutPositionX + firstFretLength * (1.0f - power) / OneMinusFretDistanceRatio;
        }
    }
    return fretsScreenPositionsX;
}

int GuitarModel::FretIndexAt(float positionX)
{
    const auto& wires = FretsScreenPositionsX();
    // The first wire at or right of x: an exact hit on wire k sits at index k - 1, otherwise the index
    // counts the wires left of x; either way the fret is one more.
    const auto wire = std::lower_bound(wires.begin(), wires.end(), positionX);
    return static_cast<int>(wire - wires.begin()) + 1;
}

float GuitarModel::FretCenterX(int fretIndex)
{
    const auto& wires = FretsScreenPositionsX();
    const int fret = std::clamp(fretIndex, 1, std::max(fretsCount, 1));
    if (fret == 1 || wires.size() < static_cast<std::size_t>(fret)) {
        return nutPositionX + firstFretLength * 0.5f;
    }
    const auto k = static_cast<std::size_t>(fret);
    return (wires[k - 2] + wires[k - 1]) * 0.5f;
}

} // namespace Quorvel::Guitar
