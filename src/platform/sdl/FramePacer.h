#pragma once

#include <chrono>

namespace Platform {

/// Decides when the next frame starts so the loop keeps the display's pace while leaving the time
/// between frames to the event pump. When presenting blocks until the display refreshes (vsync), the
/// next frame starts just early enough to be drawn before the following refresh; otherwise frames
/// start one period apart.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    /// Time kept free before a refresh beyond the expected frame work.
    static constexpr Clock::duration Margin = std::chrono::milliseconds(2);

    explicit FramePacer(double refreshRate = 60);

    /// Refreshes per second (60 when `hz` is not positive).
    void SetRefreshRate(double hz);
    Clock::duration Period() const { return period_; }
    /// Whether presenting may wait for the display (the renderer has vsync). A software renderer draws
    /// the frame's queued work inside its present, so a long present there is work, not a refresh.
    void SetPresentMayWait(bool mayWait) { presentMayWait_ = mayWait; }

    void FrameStarted(Clock::time_point now);
    void PresentStarted(Clock::time_point now);
    void PresentFinished(Clock::time_point now);

    /// Whether presenting waits for the display.
    bool PresentBlocks() const;
    /// Expected time from a frame's start to its present call.
    Clock::duration ExpectedWork() const { return work_; }
    /// When the next frame should start (possibly already past).
    Clock::time_point NextFrameStart() const;

private:
    Clock::duration period_{};
    Clock::time_point frameStart_{};
    Clock::time_point presentStart_{};
    Clock::time_point presentEnd_{};
    Clock::duration work_{};
    Clock::duration blocking_{};
    bool presented_ = false;
    bool presentMayWait_ = true;
};

} // namespace Platform
