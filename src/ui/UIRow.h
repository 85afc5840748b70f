#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {
class GameObject;
}

namespace Quorvel::QuorvelGUI {

/// Marks the first and the last row of a list. Its sizes are measured when read, from the row's
/// renderer, or from its 2D box collider when it has none.
class UIRow : public Platform::Component {
public:
    /// World size of the row's box; (0, 0) with an error logged when the row has neither.
    Platform::Vector2 rowSize() const;
    /// World maximum corner.
    Platform::Vector2 boundsMax() const;
    /// World minimum corner.
    Platform::Vector2 boundsMin() const;

    /// The world box of any row, measured the same way (errors included).
    static Platform::Bounds Measure(const Platform::GameObject& row);
};

} // namespace Quorvel::QuorvelGUI
