#pragma once

#include <cstdint>

namespace Quorvel::QuorvelGUI {

/// When a list view rebuilds itself.
enum class SetupListAt : std::int32_t {
    /// Each time the list view is enabled.
    OnEnable = 0,
    /// Once, before its first frame.
    Start = 1,
    /// Never by itself.
    DoNotSetup = 2,
};

} // namespace Quorvel::QuorvelGUI
