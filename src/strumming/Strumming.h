#pragma once

#include "strumming/StrummingXmlData.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Quorvel::Guitar {

/// One note event in numbers: measure, beat, tick, length in ticks, an unused number, string or slot.
using StrummingEvent = std::array<double, 6>;

/// One pattern of the definitions file with its note events parsed.
class Strumming {
public:
    /// Parses every note event; a malformed one is logged and skipped (wrong count) or zero-filled
    /// (a piece that is not a number).
    explicit Strumming(const StrummingXmlData& data);

    std::int32_t ID() const { return id; }
    std::int32_t Metrum() const { return metrum; }
    const std::vector<StrummingEvent>& StringTiming() const { return stringTiming; }

private:
    std::int32_t id;
    std::int32_t metrum;
    std::vector<StrummingEvent> stringTiming;
};

} // namespace Quorvel::Guitar
