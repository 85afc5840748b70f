#pragma once

#include <cstdint>

namespace Platform {

/// Turns frame durations into output frames due for outputs that mix on the main thread (the silent and
/// the offline one): frames follow the clock's running total, so many short frames add up to exactly the
/// right length and no rounding drifts.
class OutputClock {
public:
    /// Adds `seconds` (negative counts as 0) and returns how many frames are now due.
    std::int64_t Advance(double seconds);
    /// Records frames actually rendered; the clock never falls behind them.
    void Rendered(std::int64_t frames);
    std::int64_t FramesRendered() const { return framesRendered_; }

private:
    double clockSeconds_ = 0;
    std::int64_t framesRendered_ = 0;
};

} // namespace Platform
