#pragma once

#include "localization/LocalizedString.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

#include <string_view>
#include <vector>

namespace Quorvel::Guitar {

/// The scene's fretboard geometry: the numbers the fret-wire positions follow from, two layout heights
/// of the solo-mode screen, the templates other parts spawn and the guitar's display name. One per play
/// scene; the others find it by type. The app's outside links are in OutgoingLinks.
class GuitarModel : public Platform::Component {
public:
    /// Each fret's length over the one before it. Deliberately this value, not 2^(-1/12).
    static constexpr float fretDistanceRatio = 0.9439305663108826f;
    /// Width of the open-string zone at the nut end of the touch area.
    static constexpr float emptyStringAreaWidth = 2.0f;

    // Set in the scene.
    const Platform::Template* stringEffect = nullptr;
    const Platform::Template* fretNameInfo = nullptr;
    const Platform::Template* messageInfo = nullptr;
    int fretsCount = 24;
    float firstFretLength = 4.18f;
    float nutPositionX = -28.93f;
    float soloModeNormalUIHeight = 0.14f;
    float soloModeSmallGuitarHeight = 0.095f;
    Utils::Localization::LocalizedString guitarName;

    /// x of wire k at index k - 1, `fretsCount` long. Computed on the first read from the fields as
    /// they are then; later changes to them are not seen.
    const std::vector<float>& FretsScreenPositionsX();

    /// The fret whose stretch holds x: k for x exactly on wire k, else 1 + the wires left of x (so 1
    /// left of the nut and `fretsCount` + 1 beyond the last wire).
    int FretIndexAt(float positionX);
    /// Midpoint of fret n's stretch, between wire n - 1 (the nut for n = 1) and wire n; n is kept
    /// within 1 to `fretsCount`.
    float FretCenterX(int fretIndex);

protected:
    void Awake() override;

private:
    std::vector<float> fretsScreenPositionsX;
    bool fretsScreenPositionsComputed = false;
};

} // namespace Quorvel::Guitar
