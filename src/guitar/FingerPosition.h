#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Quorvel::Guitar {

/// One finger marker on the chord mode's small guitar, shown at a string and fret of the chord or
/// hidden.
class FingerPosition : public Platform::Component {
public:
    /// Shows the marker at (position.x, position.y, 0) relative to its parent. `stringIndex` is not
    /// used: the position alone places it.
    void SetUp(int stringIndex, Platform::Vector2 position);
    void Hide();
};

} // namespace Quorvel::Guitar
