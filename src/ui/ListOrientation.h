#pragma once

#include <cstdint>

namespace Quorvel::QuorvelGUI {

/// The scroll axis of a list: x for HORIZONTAL, y for VERTICAL.
enum class ListOrientation : std::int32_t { HORIZONTAL = 0, VERTICAL = 1 };

} // namespace Quorvel::QuorvelGUI
