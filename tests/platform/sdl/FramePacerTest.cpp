/*
 * Checks frame timing on made-up time points, with no sleeping and no real clock, so the results
 * are exact. A frame is told to the pacer in the order FrameStarted, PresentStarted,
 * PresentFinished, and NextFrameStart is read after that. The span from start to present counts as
 * work, while a long present counts as a wait for the refresh unless SetPresentMayWait(false) was
 * called.
 */
#include "platform/sdl/FramePacer.h"

#include <gtest/gtest.h>

namespace FramePacerTest {
namespace {

using namespace Platform;
using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacer, WithoutBlockingPresentsFramesStartOnePeriodApart)
{
    FramePacer pacer(50); // 20 ms
    const Clock::time_point t0{};
    for (int frame = 0; frame < 5; ++frame) {
        const auto start = t0 + frame * 20ms;
        pacer.FrameStarted(start);
        pacer.PresentStarted(start + 4ms);
        pacer.PresentFinished(start + 4ms + 100us);
        EXPECT_FALSE(pacer.PresentBlocks());
        EXPECT_EQ(pacer.NextFrameStart(), start + 20ms);
    }
}

TEST(FramePacer, WithVsyncTheNextFrameStartsJustInTimeForTheNextRefresh)
{
    FramePacer pacer(50);
    const Clock::time_point t0{};
    // Each present waits for the refresh at a whole multiple of 20 ms.
    Clock::time_point start = t0;
    for (int frame = 1; frame <= 5; ++frame) {
        pacer.FrameStarted(start);
        pacer.PresentStarted(start + 3ms);
        const auto refresh = t0 + frame * 20ms;
        pacer.PresentFinished(refresh);
        start = pacer.NextFrameStart();
    }
    EXPECT_TRUE(pacer.PresentBlocks());
    // The fifth present ends at the 100 ms refresh and the next refresh is due at 120 ms, so 3 ms
    // of work puts the start at 117 ms less Margin.
    EXPECT_EQ(pacer.ExpectedWork(), 3ms);
    // The time between frames goes to the event pump, not to a blocked present.
    EXPECT_EQ(start, t0 + 100ms + 20ms - 3ms - FramePacer::Margin);
}

TEST(FramePacer, ALongPresentOfARendererWithoutVsyncIsWorkNotARefresh)
{
    FramePacer pacer(50);
    // Without this call the 9 ms present below could pass for a wait on the refresh.
    pacer.SetPresentMayWait(false);
    const Clock::time_point t0{};
    for (int frame = 0; frame < 5; ++frame) {
        const auto start = t0 + frame * 20ms;
        pacer.FrameStarted(start);
        pacer.PresentStarted(start + 2ms);
        pacer.PresentFinished(start + 11ms); // the queued drawing done inside the present
        EXPECT_FALSE(pacer.PresentBlocks());
        EXPECT_EQ(pacer.NextFrameStart(), start + 20ms);
    }
}

TEST(FramePacer, ASlowFrameRaisesTheExpectedWorkAtOnceAndItFallsBackSlowly)
{
    FramePacer pacer(60);
    const Clock::time_point t0{};
    pacer.FrameStarted(t0);
    pacer.PresentStarted(t0 + 2ms);
    EXPECT_EQ(pacer.ExpectedWork(), 2ms);
    pacer.FrameStarted(t0 + 20ms);
    pacer.PresentStarted(t0 + 30ms);
    EXPECT_EQ(pacer.ExpectedWork(), 10ms);
    // One quick 2 ms frame lowers the estimate of 10 ms only to 9 ms, so a single fast frame does
    // not make the next start too late.
    pacer.FrameStarted(t0 + 40ms);
    pacer.PresentStarted(t0 + 42ms);
    EXPECT_EQ(pacer.ExpectedWork(), 9ms);
}

TEST(FramePacer, OverrunFrameMakesTheNextOneDueAtOnce)
{
    FramePacer pacer(60);
    const Clock::time_point t0{};
    pacer.FrameStarted(t0);
    pacer.PresentStarted(t0 + 30ms);
    pacer.PresentFinished(t0 + 30ms);
    EXPECT_LE(pacer.NextFrameStart(), t0 + 30ms);
    pacer.SetRefreshRate(0);
    // A rate of zero must not divide by zero: the period is that of 60 Hz, 16666.67 us, which the
    // cast cuts to 16666.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::microseconds>(pacer.Period()).count(), 16666);
}

} // namespace
} // namespace FramePacerTest
