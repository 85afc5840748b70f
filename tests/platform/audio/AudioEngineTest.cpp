/*
 * Checks the audio engine by rendering offline: tests create sources, send them commands and
 * inspect the samples that come back. Commands pass through a queue of fixed size that rendering
 * drains, while calls such as IsPlaying answer at once. Two tests fill that queue to show that
 * late commands are held and not lost. The rest cover the clock, pausing, the limiter and the
 * number of sources.
 */
#include "AudioTestSupport.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace AudioEngineTest {
namespace {

using namespace Platform;
using namespace AudioTest;

class AudioEngineTest : public AudioFixture { };

TEST_F(AudioEngineTest, DspTimeCountsTheOutputProduced)
{
    EXPECT_EQ(engine.DspTime(), 0.0);
    // An odd number of frames shows that the clock counts single frames and not whole buffers.
    Render(12345);
    EXPECT_DOUBLE_EQ(engine.DspTime(), 12345.0 / kRate);
}

TEST_F(AudioEngineTest, PausingAllOutputHoldsEverySourceWhereItIs)
{
    AudioSource source = engine.CreateSource();
    source.SetClip(Ramp(2.0));
    source.Play();
    // The ramp's level rises with playing time, so the last sample marks where the source was
    // paused.
    const float atPause = Render(24000).back();
    engine.SetPaused(true);
    EXPECT_TRUE(engine.IsPaused());
    const auto paused = Render(4800);
    // The first kStopFadeFrames samples are left out because the output fades there instead of
    // cutting off.
    EXPECT_EQ(Peak(paused, AudioRenderer::kStopFadeFrames), 0.0f);
    EXPECT_DOUBLE_EQ(engine.DspTime(), 28800.0 / kRate) << "the clock runs on";
    EXPECT_TRUE(source.IsPlaying());
    engine.SetPaused(false);
    const auto resumed = Render(4800);
    // Read just past the start fade, where the level is the ramp's own again; a source that had
    // run on during the pause would be further up.
    const float after = resumed[AudioRenderer::kStartFadeFrames + 10];
    EXPECT_GT(after, atPause);
    EXPECT_LT(after - atPause, 0.002f);
}

TEST_F(AudioEngineTest, LoudChordNeverReachesFullScale)
{
    std::vector<AudioSource> strings;
    for (const double hz : {82.41, 110.0, 146.83, 196.0, 246.94, 329.63}) {
        strings.push_back(engine.CreateSource());
        // Six sources at 0.9 could add up to 5.4, far above full scale, so the limiter has to act.
        strings.back().SetClip(Sine(hz, 44100, 2.0, 0.9f, 2));
        strings.back().Play();
    }
    const auto out = offline.RenderFrames(kRate);
    float peak = 0;
    for (const float sample : out) {
        peak = std::max(peak, std::fabs(sample));
    }
    EXPECT_LT(peak, 1.0f);
    EXPECT_GT(peak, 0.9f) << "limited, not muted";
}

TEST_F(AudioEngineTest, QuietSignalPassesTheLimiterUnchanged)
{
    AudioSource source = engine.CreateSource();
    source.SetClip(Sine(440, kRate, 1.0, 0.7f));
    source.Play();
    const auto out = Render(kRate / 2);
    for (std::size_t n = 0; n < out.size(); ++n) {
        const auto ideal =
            static_cast<float>(0.7 * std::sin(2 * std::numbers::pi * 440 * static_cast<double>(n) / kRate));
        // Within the clip's own 16-bit rounding (half a step, 1/65536).
        ASSERT_NEAR(out[n], ideal, 2e-5) << n;
    }
}

TEST_F(AudioEngineTest, FullCommandQueueWarnsOnceAndKeepsWorking)
{
    AudioSource source = engine.CreateSource();
    LogCapture log;
    // No renderer drains the queue meanwhile, as when no device runs.
    for (std::size_t i = 0; i < AudioRenderer::kCommandCapacity + 100; ++i) {
        source.SetVolume(i % 2 ? 0.5f : 0.25f);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, "Audio command queue is full: commands wait for the audio thread"), 1);
    Render(256);
    source.SetClip(Constant(0.5f, 1.0));
    source.SetVolume(1.0f);
    source.Play();
    EXPECT_FLOAT_EQ(Render(256)[10], 0.5f);
}

TEST_F(AudioEngineTest, CommandsHeldUpByAFullQueueReachTheRendererInTheEnd)
{
    // A level that 16-bit samples hold exactly.
    const auto clip = Constant(0.125f, 1.0);
    AudioSource stopped = engine.CreateSource();
    AudioSource closed = engine.CreateSource();
    AudioSource kept = engine.CreateSource();
    AudioSource started = engine.CreateSource();
    for (AudioSource* source : {&stopped, &closed, &kept, &started}) {
        source->SetClip(clip);
        source->SetLoop(true);
    }
    stopped.Play();
    closed.Play();
    kept.Play();
    Render(1000);

    // Nothing drains the queue meanwhile, as when the device stalls.
    for (std::size_t i = 0; i < AudioRenderer::kCommandCapacity + 100; ++i) {
        kept.SetVolume(i % 2 ? 1.0f : 0.25f);
    }
    // These commands come while the queue is full, so each has to be held: a stop, a closed
    // source, a start, and two seeks of which the last one has to win.
    stopped.Stop();
    closed = AudioSource{};
    started.Play();
    kept.SetTime(0.25);
    kept.SetTime(0.5);
    kept.SetVolume(0.5f);
    EXPECT_FALSE(stopped.IsPlaying());
    EXPECT_TRUE(started.IsPlaying());
    // One buffer empties the queue; the held commands act from the next one.
    Render(offline.BufferFrames());
    // The same value again, now that the queue has room: it must still arrive.
    kept.SetVolume(0.5f);
    Render(1000);

    // Only `kept` at half volume and `started` are left sounding.
    const auto out = Render(1000);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The sum is 0.125 * 0.5 + 0.125 = 0.1875; a stopped or closed source still sounding would
        // add another 0.125.
        ASSERT_NEAR(out[i], 0.125f * 0.5f + 0.125f, 1e-6f) << i;
    }
    EXPECT_FLOAT_EQ(kept.Volume(), 0.5f);
    EXPECT_NEAR(kept.Time(), 0.5 + Seconds(2000), 1e-6) << "the last seek, from the buffer after the queue drained";
    EXPECT_TRUE(kept.IsPlaying());
    EXPECT_TRUE(started.IsPlaying());
    EXPECT_FALSE(stopped.IsPlaying());
}

TEST_F(AudioEngineTest, SourcesBeyondTheLimitAreRefusedWithAnError)
{
    std::vector<AudioSource> sources;
    for (int i = 0; i < AudioRenderer::kMaxSources; ++i) {
        // The handles are kept in the vector because letting one go frees its slot.
        sources.push_back(engine.CreateSource());
    }
    LogCapture log;
    EXPECT_FALSE(engine.CreateSource().IsValid());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    sources.pop_back();
    EXPECT_TRUE(engine.CreateSource().IsValid()) << "a freed slot is used again";
}

} // namespace
} // namespace AudioEngineTest
