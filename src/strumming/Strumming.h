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
    /// The most ticks a time or a length may span: 60 seconds at tempo 100, where the model starts. A
    /// number beyond that (or one that is not finite) is unreadable: no pattern is meant to last that long,
    /// and at a slow tempo its steps could leave a playing pattern waiting for hours.
    static constexpr double MAX_SPAN_TICKS = 60.0 * 100.0 * 16.0;

    /// Parses every note event; a malformed one is logged and skipped (wrong count) or zero-filled
    /// (a piece that is not a number, or whose measure, beat, tick or length spans more than
    /// MAX_SPAN_TICKS).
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
