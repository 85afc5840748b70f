/*
 * Drives audio sources through a headless engine and checks the mixed samples themselves. A call
 * on a source shows in its own state at once; Render then runs Update to hand the change to the
 * renderer, mixes the asked number of frames and returns the left channel. Word that a play has
 * ended travels the other way and needs a further Update, which is why tests that check an end
 * call it after rendering. The clips make a sample tell its cause: constants show gain and timing,
 * ramps show the position, sines show frequency and jumps. Frame counts work out at 48000 a
 * second.
 */
#include "AudioTestSupport.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace AudioSourceTest {
namespace {

using namespace Platform;
using namespace AudioTest;

class AudioSourceTest : public AudioFixture {
protected:
    // Made from the base fixture's engine, which is constructed before this member and destroyed
    // after it.
    AudioSource source = engine.CreateSource();
};

// One resampling case: expectedHz is clipHz times pitch, and clipRate must not change it.
struct PitchCase {
    int clipRate;
    double clipHz;
    float pitch;
    double expectedHz;
};

class AudioSourcePitch : public AudioFixture, public ::testing::WithParamInterface<PitchCase> { };

TEST_P(AudioSourcePitch, ResamplesToTheExpectedFrequency)
{
    const PitchCase& c = GetParam();
    AudioSource source = engine.CreateSource();
    // Three seconds of clip outlast the one second rendered even at pitch 2, which uses up two.
    source.SetClip(Sine(c.clipHz, c.clipRate, 3.0));
    source.SetPitch(c.pitch);
    source.Play();
    const auto out = Render(kRate);
    EXPECT_NEAR(MeasureFrequency(out, 1000, out.size()), c.expectedHz, 0.2);
}

// The 44100 cases catch a clip rate that is ignored: 440 Hz would then sound at 440 * 48000 /
// 44100 = 478.9 Hz, far outside the 0.2 Hz tolerance.
INSTANTIATE_TEST_SUITE_P(Rates, AudioSourcePitch,
                         ::testing::Values(PitchCase{kRate, 440, 1.0f, 440}, PitchCase{kRate, 440, 2.0f, 880},
                                           PitchCase{44100, 440, 1.0f, 440}, PitchCase{44100, 440, 0.5f, 220},
                                           PitchCase{44100, 220, 1.9999f, 439.978}));

TEST_F(AudioSourceTest, ConvertsA44100ClipWithCubicAccuracy)
{
    // Linear interpolation is off by about 5e-3 here, 4-point Hermite by about 2e-4.
    constexpr double hz = 2000;
    source.SetClip(Sine(hz, 44100, 1.0, 0.5f));
    source.Play();
    const auto out = Render(4800);
    double worst = 0;
    // Output frame n reads the clip at n * 44100 / 48000. Below clip position 1 a four-point
    // interpolation would need a sample before the clip's start, so the first frames are left out.
    for (std::size_t n = 4; n < out.size(); ++n) {
        const double ideal = 0.5 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(n) / kRate);
        worst = std::max(worst, std::fabs(out[n] - ideal));
    }
    // The limit lies between the two errors above, so falling back to linear interpolation fails
    // here.
    EXPECT_LT(worst, 1e-3);
}

TEST_F(AudioSourceTest, PitchChangeWhilePlayingGlidesWithoutAJump)
{
    source.SetClip(Sine(440, kRate, 2.0));
    source.Play();
    Render(4800);
    source.SetPitch(2.0f);
    const auto out = Render(4800);
    // A sine at 880 Hz and 0.5 moves at most 0.058 a sample; a jump in phase or level would show here.
    float step = 0;
    for (std::size_t i = 1; i < out.size(); ++i) {
        step = std::max(step, std::fabs(out[i] - out[i - 1]));
    }
    EXPECT_LT(step, 0.06f);
    // Measured from frame 480 on, to keep the glide itself out of the average.
    EXPECT_NEAR(MeasureFrequency(out, 480, out.size()), 880, 1.0);
}

TEST_F(AudioSourceTest, StereoClipKeepsItsChannelsAndMonoFeedsBoth)
{
    std::vector<float> samples;
    for (int i = 0; i < kRate / 10; ++i) {
        samples.push_back(0.5f);
        samples.push_back(-0.25f);
    }
    source.SetClip(AudioClip::FromSamples("stereo", kRate, 2, samples));
    source.Play();
    AudioSource mono = engine.CreateSource();
    mono.SetClip(Constant(0.125f, 0.1));
    mono.Play();
    // Render would drop the right channel, so the test does its two steps by hand and reads
    // interleaved samples. Frame 50 is then at indices 100 and 101: 0.5 + 0.125 on the left, -0.25
    // + 0.125 on the right.
    engine.Update();
    const auto& out = offline.RenderFrames(100);
    EXPECT_FLOAT_EQ(out[2 * 50], 0.625f);
    EXPECT_FLOAT_EQ(out[2 * 50 + 1], -0.125f);
}

TEST_F(AudioSourceTest, LoopingClipWrapsAroundAndKeepsPlaying)
{
    source.SetClip(Ramp(0.1));
    source.SetLoop(true);
    source.Play();
    const auto out = Render(kRate / 4);
    // 0.15 s into a 0.1 s loop reads the clip at 0.05 s.
    EXPECT_NEAR(out[static_cast<std::size_t>(0.15 * kRate)], 0.25f, 1e-3);
    engine.Update();
    EXPECT_TRUE(source.IsPlaying());
    // 12000 frames through a 4800-frame loop are two full passes and 2400 frames, which is 0.05 s.
    EXPECT_NEAR(source.Time(), 0.05, 1e-4);
}

TEST_F(AudioSourceTest, ScheduledStartLandsOnTheExactSample)
{
    source.SetClip(Constant(0.5f, 0.2));
    // The offsets include both sides of 64 and the frames at and just before 256, so a start
    // rounded to such a block would be caught.
    for (const std::int64_t offset : {0, 1, 63, 64, 65, 255, 256, 1234}) {
        source.Stop();
        // The 9600-frame clip of the previous round is still playing when it is stopped. Its fade
        // must be over before the next round, or FirstAbove would find the old sound.
        Render(1000);
        const std::int64_t now = offline.FramesRendered();
        source.PlayScheduled(Seconds(now + offset));
        EXPECT_TRUE(source.IsPlaying());
        const auto out = Render(2000);
        EXPECT_EQ(FirstAbove(out, 0.0f), offset) << "offset " << offset;
        // The first frame already has the full level: a play from the clip's start has no fade-in.
        EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(offset)], 0.5f);
    }
}

TEST_F(AudioSourceTest, ScheduledStartCanBeMovedBeforeItBegins)
{
    source.SetClip(Constant(0.5f, 0.2));
    source.PlayScheduled(Seconds(1000));
    // Both calls come before the first Render, so the play has not begun. Without the move, sound
    // would start at frame 1000.
    source.SetScheduledStartTime(Seconds(3000));
    const auto out = Render(4000);
    EXPECT_EQ(FirstAbove(out, 0.0f), 3000);
}

TEST_F(AudioSourceTest, PlayDelayedStartsThatLongAfterTheRendererSeesIt)
{
    source.SetClip(Constant(0.5f, 0.2));
    // Moves the clock off zero. A delay counted from the clock's zero would show up at frame 180
    // instead of 480.
    Render(300);
    source.PlayDelayed(0.01);
    const auto out = Render(2000);
    EXPECT_EQ(FirstAbove(out, 0.0f), 480);
}

TEST_F(AudioSourceTest, ScheduledEndStopsThePlayThere)
{
    source.SetClip(Constant(0.5f, 1.0));
    source.Play();
    source.SetScheduledEndTime(Seconds(1000));
    const auto out = Render(2000);
    EXPECT_FLOAT_EQ(out[999], 0.5f);
    // Frame 999 is the last at full level; the fade begins on the end frame itself and is over
    // within kStopFadeFrames.
    EXPECT_LT(out[1000], 0.5f);
    EXPECT_EQ(Peak(out, 1000 + AudioRenderer::kStopFadeFrames), 0.0f);
    engine.Update();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, StopFallsSilentWithinOneBufferOnAShortRamp)
{
    source.SetClip(Constant(0.5f, 1.0));
    source.SetLoop(true);
    source.Play();
    Render(1000);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    const auto out = Render(offline.BufferFrames());
    // Searching the reversed buffer counts the silent frames at its end; the rest of the buffer is
    // the ramp. A result of -1 would mean the sound was cut with no ramp at all.
    const std::int64_t silentFrom = FirstAbove(std::vector<float>(out.rbegin(), out.rend()), 0.0f);
    ASSERT_GE(silentFrom, 0);
    const auto rampFrames = static_cast<std::int64_t>(out.size()) - silentFrom;
    // Long enough not to click (at least 1 ms), short enough to feel immediate (at most 5 ms).
    EXPECT_GE(rampFrames, kRate / 1000);
    EXPECT_LE(rampFrames, kRate / 200);
    for (std::size_t i = 1; i < out.size(); ++i) {
        EXPECT_LE(out[i], out[i - 1]) << i;
    }
    EXPECT_EQ(out.back(), 0.0f);
}

TEST_F(AudioSourceTest, PausedSourceResumesWhereItStopped)
{
    source.SetClip(Ramp(2.0));
    source.Play();
    const float atPause = Render(24000).back();
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    const auto paused = Render(4800);
    EXPECT_EQ(Peak(paused, AudioRenderer::kStopFadeFrames), 0.0f);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    const auto resumed = Render(4800);
    // Past the fade-in the ramp goes on from (about) where it was: not from the start, and not as if it
    // had kept playing while paused (4800 frames on, +0.025).
    const float after = resumed[AudioRenderer::kStartFadeFrames + 10];
    EXPECT_GT(after, atPause);
    // The ramp rises 0.25 a second, so 0.002 is 384 frames: room for what has played around the
    // two fades, but far less than the 4800 paused frames.
    EXPECT_LT(after - atPause, 0.002f);
}

TEST_F(AudioSourceTest, SeekWhilePausedStaysSilentAndResumesThere)
{
    source.SetClip(Ramp(2.0));
    source.Play();
    Render(4800);
    source.Pause();
    source.SetTime(1.5);
    EXPECT_EQ(Peak(Render(4800), AudioRenderer::kStopFadeFrames), 0.0f);
    // The position has not moved although 4800 frames were mixed since the seek.
    EXPECT_NEAR(source.Time(), 1.5, 1e-9);
    source.UnPause();
    const auto resumed = Render(480);
    // 480 frames after resuming at 1.5 s the clip is at 1.51 s.
    EXPECT_NEAR(resumed.back(), 0.5f * 1.51f / 2.0f, 1e-3);
}

TEST_F(AudioSourceTest, PlayOneShotPlaysOverTheCurrentClip)
{
    source.SetClip(Constant(0.25f, 1.0));
    source.SetLoop(true);
    source.Play();
    Render(1000);
    source.PlayOneShot(Constant(0.25f, 0.05), 0.5f);
    auto out = Render(4800);
    // The one-shot adds 0.25 * 0.5 = 0.125 to the clip's 0.25. It lasts 2400 frames, so by frame
    // 4000 the clip is alone again.
    EXPECT_FLOAT_EQ(out[100], 0.375f);
    EXPECT_FLOAT_EQ(out[4000], 0.25f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Clip()->Name(), "constant");
}

TEST_F(AudioSourceTest, OneShotAloneCountsAsPlayingUntilItEnds)
{
    source.PlayOneShot(Constant(0.25f, 0.01));
    EXPECT_TRUE(source.IsPlaying());
    // Outlasts the 480-frame one-shot; the Update after it brings the end back.
    Render(1000);
    engine.Update();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, IsPlayingIsRightAtOnceAndFollowsTheRenderer)
{
    source.SetClip(Constant(0.5f, 0.01));
    source.Play();
    EXPECT_TRUE(source.IsPlaying()) << "before the renderer has seen the play";
    Render(1000);
    // The end is known once the frame's Update has read it back.
    engine.Update();
    EXPECT_FALSE(source.IsPlaying());

    // The end of an earlier play, still on its way back, does not end a newer one.
    source.Play();
    // This play ends inside the render, but its end is not read before the next Play. The
    // following Update therefore meets an old end while a newer play is current.
    Render(1000);
    source.Play();
    engine.Update();
    EXPECT_TRUE(source.IsPlaying());
    // Only 100 of the newer play's 480 frames, so it must still count as playing.
    Render(100);
    engine.Update();
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayWithoutAClipWarnsAndPlaysNothing)
{
    LogCapture log;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    // Exactly one warning for one Play call.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Audio source has no clip to play"), 1);
}

TEST_F(AudioSourceTest, TimeSetsTheStartAndFollowsPlayback)
{
    source.SetClip(Ramp(2.0));
    source.SetTime(0.5);
    source.Play();
    EXPECT_DOUBLE_EQ(source.Time(), 0.5);
    const auto out = Render(4800);
    // Level of the ramp at 0.6 s of 2 s.
    EXPECT_NEAR(out.back(), 0.5f * 0.6f / 2.0f, 1e-4);
    EXPECT_NEAR(source.Time(), 0.6, 1e-6);

    source.SetTime(1.5);
    EXPECT_DOUBLE_EQ(source.Time(), 1.5) << "at once, before the renderer has seeked";
    const auto seeked = Render(480);
    EXPECT_NEAR(source.Time(), 1.51, 1e-6);
    EXPECT_NEAR(seeked.back(), 0.5f * 1.51f / 2.0f, 1e-4);
    // The jump crossfades: no step between samples near the size of the jump (0.225).
    for (std::size_t i = 1; i < seeked.size(); ++i) {
        EXPECT_LT(std::fabs(seeked[i] - seeked[i - 1]), 0.01f) << i;
    }

    // Unlike Pause, Stop gives up the position and goes back to the clip's start.
    source.Stop();
    EXPECT_DOUBLE_EQ(source.Time(), 0.0);
}

// How the play begins: 0 for Play, else a frame for PlayScheduled.
class AudioSourceSeekBeforeStart : public AudioFixture, public ::testing::WithParamInterface<std::int64_t> { };

TEST_P(AudioSourceSeekBeforeStart, FadesInInsteadOfStartingMidWaveform)
{
    const std::int64_t startFrame = GetParam();
    // At 0.5 s this sine is at its peak, so a start there without a fade would jump to 0.7 at once.
    constexpr double hz = 100.5;
    constexpr float amplitude = 0.7f;
    AudioSource source = engine.CreateSource();
    source.SetClip(Sine(hz, kRate, 1.0, amplitude));
    if (startFrame == 0) {
        source.Play();
    } else {
        source.PlayScheduled(Seconds(startFrame));
    }
    // The seek comes after the play call but before Render hands anything over, so the renderer
    // has not yet begun the play.
    source.SetTime(0.5);
    const auto out = Render(startFrame + 2000);
    const auto start = static_cast<std::size_t>(startFrame);
    // For a start at frame 0 this range is empty and Peak returns 0.
    EXPECT_EQ(Peak(out, 0, start), 0.0f);
    EXPECT_LT(std::fabs(out[start]), 0.05f);
    // The sine alone moves at most 0.01 a sample; the fade-in adds under 0.008.
    float step = std::fabs(out[start]);
    for (std::size_t i = start + 1; i < out.size(); ++i) {
        step = std::max(step, std::fabs(out[i] - out[i - 1]));
    }
    EXPECT_LT(step, 0.025f);
    // Past the fade it plays from where it was asked to.
    for (std::size_t i = start + AudioRenderer::kStartFadeFrames; i < out.size(); ++i) {
        // The position advances during the fade-in too, so frame start + k sounds the clip at 0.5
        // s + k / kRate.
        const double t = 0.5 + static_cast<double>(i - start) / kRate;
        ASSERT_NEAR(out[i], amplitude * std::sin(2 * std::numbers::pi * hz * t), 1e-3) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(PlayAndScheduledPlay, AudioSourceSeekBeforeStart,
                         ::testing::Values(std::int64_t{0}, std::int64_t{1000}));

TEST_F(AudioSourceTest, VolumeChangeIsSmoothed)
{
    source.SetClip(Constant(0.5f, 1.0));
    source.SetLoop(true);
    source.Play();
    Render(1000);
    source.SetVolume(0.0f);
    const auto out = Render(1000);
    EXPECT_GT(out[0], 0.49f);
    EXPECT_EQ(out[AudioRenderer::kSmoothFrames], 0.0f);
    for (std::size_t i = 1; i < out.size(); ++i) {
        // A step below 0.0025 means that the fall from 0.5 takes more than 200 frames.
        EXPECT_LT(std::fabs(out[i] - out[i - 1]), 0.5f / 200) << i;
    }
}

TEST_F(AudioSourceTest, RestartFadesTheOldSoundInsteadOfCuttingIt)
{
    source.SetClip(Constant(0.5f, 1.0));
    source.Play();
    Render(1000);
    source.SetClip(Constant(0.25f, 1.0, kRate, "next"));
    source.Play();
    const auto out = Render(1000);
    // The new clip enters at its full 0.25 while the old 0.5 has barely begun to fade, so the sum
    // starts near 0.75.
    EXPECT_GT(out[0], 0.7f);
    EXPECT_FLOAT_EQ(out[500], 0.25f);
    for (std::size_t i = 1; i < out.size(); ++i) {
        EXPECT_LT(std::fabs(out[i] - out[i - 1]), 0.01f) << i;
    }
}

TEST_F(AudioSourceTest, MutedNoteStaysSilentWhenTheSourcePlaysAgainAtFullVolume)
{
    // A faded-out note, then "volume 1, play" on the same source: the old note must not come back.
    source.SetClip(Constant(0.5f, 1.0));
    source.Play();
    Render(1000);
    source.SetVolume(0.0f);
    // Lets the volume reach zero while the old clip, one second long, goes on playing silently.
    Render(1000);
    source.SetClip(Constant(0.25f, 1.0, kRate, "next"));
    source.SetVolume(1.0f);
    source.Play();
    const auto out = Render(1000);
    // If the old play's fade-out took up the new volume, its 0.5 would come on top of the new
    // clip's 0.25.
    EXPECT_LE(Peak(out), 0.25f + 1e-6f);
}

TEST_F(AudioSourceTest, ClipIsReleasedOnTheMainThreadOnlyAfterTheRendererLetsGo)
{
    auto clip = Constant(0.5f, 0.01);
    source.PlayOneShot(clip);
    Render(1000);
    // The renderer has finished with it, but only Update lets the engine's reference go.
    EXPECT_EQ(clip.use_count(), 2);
    engine.Update();
    EXPECT_EQ(clip.use_count(), 1);

    source.SetClip(clip);
    // Looping keeps the 480-frame clip sounding past the 1000 frames rendered, so the renderer is
    // still using it when the source drops it.
    source.SetLoop(true);
    source.Play();
    Render(1000);
    source.SetClip(nullptr);
    EXPECT_EQ(clip.use_count(), 2) << "the renderer still fades it out";
    // Hands over the removal and outlasts the fade; the next Update can then release the clip.
    Render(1000);
    engine.Update();
    EXPECT_EQ(clip.use_count(), 1);
    EXPECT_EQ(engine.RetainedClipCount(), 0u);
}

TEST_F(AudioSourceTest, DestroyedSourceFadesOutAndFreesItsSlot)
{
    {
        AudioSource temporary = engine.CreateSource();
        temporary.SetClip(Constant(0.5f, 1.0));
        temporary.Play();
        Render(1000);
    }
    // The source was destroyed in mid-play, and its sound must fade from near 0.5 without the
    // handle.
    const auto out = Render(1000);
    EXPECT_GT(out[0], 0.4f);
    EXPECT_EQ(Peak(out, AudioRenderer::kStopFadeFrames), 0.0f);
}

TEST_F(AudioSourceTest, HandleOutlivingItsEngineDoesNothing)
{
    // Declared outside the block so that the handle is still there after its engine is destroyed.
    AudioSource survivor;
    {
        AudioEngine other;
        survivor = other.CreateSource();
        EXPECT_TRUE(survivor.IsValid());
    }
    EXPECT_FALSE(survivor.IsValid());
    // These calls have no engine behind them any more and must have no effect.
    survivor.SetClip(Constant(0.5f, 0.1));
    survivor.Play();
    EXPECT_FALSE(survivor.IsPlaying());
}

} // namespace
} // namespace AudioSourceTest
