#pragma once

#include <cstdint>

namespace Platform {

/// The frame clock of the running engine, sampled once per frame.
class Time {
public:
    /// Seconds since start, at the start of this frame.
    static float Now();
    static double NowPrecise();
    /// Duration of this frame in seconds.
    static float DeltaTime();
    static std::uint64_t FrameCount();
};

} // namespace Platform
