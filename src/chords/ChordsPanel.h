#pragma once

#include "platform/core/Event.h"

#include <string>

namespace Quorvel::Guitar {

/// The chord mode's panel of user chord buttons with its chord library screen. Only its class-wide event
/// is here so far; the panel itself joins it later.
class ChordsPanel {
public:
    /// Key note, chord name and derivation of the chord the library screen now shows (the panel always
    /// passes "1" as derivation).
    using LibaryChordChange = Platform::Event<const std::string&, const std::string&, const std::string&>;

    static inline LibaryChordChange OnLibaryChordChange;
};

} // namespace Quorvel::Guitar
