#include "platform/sdl/FramePacer.h"

#include <algorithm>

namespace Platform {

FramePacer::FramePacer(double refreshRate) { SetRefreshRate(refreshRate); }

void FramePacer::SetRefreshRate(double hz)
{
    if (!(hz > 0)) {
        hz = 60;
    }
    period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
}

void FramePacer::FrameStarted(Clock::time_point now) { frameStart_ = now; }

void FramePacer::PresentStarted(Clock::time_point now)
{
    presentStart_ = now;
    const Clock::duration work = now - frameStart_;
    // Rise at once, fall slowly: one slow frame should not make the next one late.
    work_ = work > work_ ? work : work_ - (work_ - work) / 8;
}

void FramePacer::PresentFinished(Clock::time_point now)
{
    presentEnd_ = now;
    const Clock::duration blocked = now - presentStart_;
    blocking_ = presented_ ? blocking_ + (blocked - blocking_) / 4 : blocked;
    presented_ = true;
}

bool FramePacer::PresentBlocks() const { return presentMayWait_ && presented_ && blocking_ * 4 > period_; }

FramePacer::Clock::time_point FramePacer::NextFrameStart() const
{
    if (!presented_) {
        return frameStart_ + period_;
    }
    if (PresentBlocks()) {
        // The present returned at a refresh; the next refresh is one period later.
        return std::max(presentEnd_, presentEnd_ + period_ - work_ - Margin);
    }
    return frameStart_ + period_;
}

} // namespace Platform
