/*
 * Checks how the mixer turns group levels in dB into output loudness. The fixture routes a
 * constant 0.5 through String0, which sits under Guitar and Master, so the settled sample divided
 * by 0.5 is the gain of the whole path. Levels come from a group's own volume, from snapshots and
 * from exposed parameters, and a parameter that is set wins until it is cleared. Changes are
 * smoothed, so a steady level is measured only after rendering past the ramp.
 */
#include "AudioTestSupport.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace AudioMixerTest {
namespace {

using namespace Platform;
using namespace AudioTest;

// Amplitude gain is 10^(dB/20): -20 dB gives 0.1 and -6 dB gives 0.501187.
float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

class AudioMixerTest : public AudioFixture {
protected:
    AudioMixerTest()
    {
        guitar = mixer.CreateGroup("Guitar", mixer.Master());
        string0 = mixer.CreateGroup("String0", *guitar);
        mixer.ExposeParameter("GuitarVolume", *guitar);
        mixer.ExposeParameter("String0Volume", *string0);
        source.SetClip(Constant(0.5f, 4.0));
        source.SetLoop(true);
        source.SetOutputGroup(string0);
    }

    /// The output level after any level change has settled.
    float SettledLevel()
    {
        // Two smoothing lengths are rendered and thrown away, then the last of 100 more samples is
        // returned. The source has to be playing, or the result says nothing about the levels.
        Render(2 * AudioRenderer::kSmoothFrames);
        return Render(100).back();
    }

    AudioMixer& mixer = engine.Mixer();
    AudioMixerGroup* guitar = nullptr;
    AudioMixerGroup* string0 = nullptr;
    // The engine comes from the base fixture and exists before these initializers run, so the
    // constructor body can use both mixer and source.
    AudioSource source = engine.CreateSource();
};

struct LevelCase {
    float masterDb;
    float guitarDb;
    float stringDb;
    float expectedGain;
};

TEST_F(AudioMixerTest, GroupLevelsScaleTheSignalAlongTheTree)
{
    mixer.ExposeParameter("MasterVolume", mixer.Master());
    source.Play();
    const LevelCase cases[] = {
        {0, 0, 0, 1.0f},        {0, 0, -6, 0.501187f}, // -6 dB halves the amplitude
        {0, -6, 0, 0.501187f},  {-6, -6, 0, 0.251189f}, {0, -20, 0, 0.1f}, {0, 0, -80, 0.0f}, // -80 dB is silence
        {0, 6, -12, 0.501187f},
    };
    // Levels along the path add in dB: 0 + 6 - 12 = -6 gives 0.501187, and -6 - 6 + 0 = -12 gives
    // 0.251189. Each case sets all three parameters, so nothing carries over from the case before.
    for (const LevelCase& c : cases) {
        mixer.SetFloat("MasterVolume", c.masterDb);
        mixer.SetFloat("GuitarVolume", c.guitarDb);
        mixer.SetFloat("String0Volume", c.stringDb);
        EXPECT_NEAR(SettledLevel(), 0.5f * c.expectedGain, 1e-5)
            << c.masterDb << " / " << c.guitarDb << " / " << c.stringDb << " dB";
    }
}

TEST_F(AudioMixerTest, GroupBuiltBelowNormalLevelPlaysQuieter)
{
    AudioMixerGroup* quiet = mixer.CreateGroup("Quiet", mixer.Master(), -6.0f);
    source.SetOutputGroup(quiet);
    source.Play();
    EXPECT_NEAR(SettledLevel(), 0.5f * 0.501187f, 1e-5);
    EXPECT_FLOAT_EQ(quiet->Volume(), -6.0f);
}

TEST_F(AudioMixerTest, SourceWithoutGroupBypassesTheMixer)
{
    mixer.ExposeParameter("MasterVolume", mixer.Master());
    mixer.SetFloat("MasterVolume", -80);
    source.SetOutputGroup(nullptr);
    source.Play();
    EXPECT_FLOAT_EQ(SettledLevel(), 0.5f);
}

TEST_F(AudioMixerTest, ClearedParameterReturnsToTheSnapshotValue)
{
    AudioMixerSnapshot& quietString = mixer.CreateSnapshot("QuietString");
    quietString.SetGroupVolume(*string0, -6);
    quietString.TransitionTo(0);
    source.Play();
    EXPECT_NEAR(SettledLevel(), 0.5f * DbToGain(-6), 1e-5);

    ASSERT_TRUE(mixer.SetFloat("String0Volume", -20));
    EXPECT_NEAR(SettledLevel(), 0.5f * DbToGain(-20), 1e-5);
    float value = 0;
    ASSERT_TRUE(mixer.GetFloat("String0Volume", value));
    EXPECT_FLOAT_EQ(value, -20);

    // While set, the parameter holds against snapshot transitions.
    mixer.CreateSnapshot("Loud").TransitionTo(0);
    // "Loud" sets no level for String0 and would give the group's own 0 dB, yet the parameter's
    // -20 dB stays.
    EXPECT_NEAR(SettledLevel(), 0.5f * DbToGain(-20), 1e-5);
    // Going back to QuietString while the parameter is set is not heard, but it decides that
    // clearing reveals -6 dB and not the 0 dB of "Loud".
    quietString.TransitionTo(0);

    ASSERT_TRUE(mixer.ClearFloat("String0Volume"));
    EXPECT_NEAR(SettledLevel(), 0.5f * DbToGain(-6), 1e-5);
    ASSERT_TRUE(mixer.GetFloat("String0Volume", value));
    EXPECT_FLOAT_EQ(value, -6);
}

TEST_F(AudioMixerTest, UnknownParameterIsRefusedAndChangesNothing)
{
    source.Play();
    // A recognizable start value shows that a failed GetFloat leaves its output argument alone.
    float value = 123;
    EXPECT_FALSE(mixer.SetFloat("NoSuchVolume", -80));
    EXPECT_FALSE(mixer.GetFloat("NoSuchVolume", value));
    EXPECT_FALSE(mixer.ClearFloat("NoSuchVolume"));
    EXPECT_FLOAT_EQ(value, 123);
    EXPECT_FLOAT_EQ(SettledLevel(), 0.5f);
    EXPECT_FALSE(mixer.ExposeParameter("GuitarVolume", *string0)) << "a name is exposed once";
}

TEST_F(AudioMixerTest, ParameterValuesAreClampedToTheLevelRange)
{
    float value = 0;
    mixer.SetFloat("GuitarVolume", -500);
    mixer.GetFloat("GuitarVolume", value);
    EXPECT_FLOAT_EQ(value, AudioMixer::kMinVolume);
    mixer.SetFloat("GuitarVolume", 500);
    mixer.GetFloat("GuitarVolume", value);
    EXPECT_FLOAT_EQ(value, AudioMixer::kMaxVolume);
}

TEST_F(AudioMixerTest, ParameterJumpIsSmoothedIntoAShortRamp)
{
    source.Play();
    Render(1000);
    mixer.SetFloat("String0Volume", -80);
    const auto out = Render(1000);
    EXPECT_GT(out[0], 0.49f);
    EXPECT_EQ(out[AudioRenderer::kSmoothFrames + AudioRenderer::kChunkFrames], 0.0f);
    for (std::size_t i = 1; i < out.size(); ++i) {
        // Each step stays below 0.5 / 150, about 0.0033; an unsmoothed jump would be one step of
        // 0.5.
        EXPECT_LT(std::fabs(out[i] - out[i - 1]), 0.5f / 150) << i;
    }
}

TEST_F(AudioMixerTest, SnapshotTransitionRampsOverTheGivenTime)
{
    AudioMixerSnapshot& low = mixer.CreateSnapshot("Low");
    low.SetGroupVolume(*guitar, -20);
    AudioMixerSnapshot& high = mixer.CreateSnapshot("High");
    high.SetGroupVolume(*guitar, 0);
    low.TransitionTo(0);
    source.Play();
    EXPECT_NEAR(SettledLevel(), 0.05f, 1e-5);

    high.TransitionTo(0.5f);
    engine.Update();
    const auto out = Render(kRate);
    // Linear in dB over 0.5 s, then held.
    for (const double t : {0.0, 0.1, 0.25, 0.4, 0.5, 0.75}) {
        const auto frame = static_cast<std::size_t>(t * kRate);
        // At 0.25 s this gives -20 + 20 * 0.25 / 0.5 = -10 dB; min holds it at 0 dB after 0.5 s.
        const float db = static_cast<float>(-20.0 + 20.0 * std::min(t, 0.5) / 0.5);
        EXPECT_NEAR(out[frame], 0.5f * DbToGain(db), 0.5f * DbToGain(db) * 0.01f) << "at " << t << " s";
    }
    // At 0.45 s the dB ramp stands at -2 dB, about 0.397, under the limit of about 0.421. A ramp
    // linear in amplitude would already be at 0.455 and fail.
    EXPECT_LT(out[static_cast<std::size_t>(0.45 * kRate)], 0.5f * DbToGain(-1.5f));
}

TEST_F(AudioMixerTest, GroupLevelReadsTheTransitionInProgress)
{
    AudioMixerSnapshot& low = mixer.CreateSnapshot("Low");
    low.SetGroupVolume(*guitar, -40);
    low.TransitionTo(1.0f);
    Render(kRate / 2);
    float value = 0;
    ASSERT_TRUE(mixer.GetFloat("GuitarVolume", value));
    // Half of the one-second transition from 0 to -40 dB has been rendered, hence -20 dB.
    EXPECT_NEAR(value, -20, 0.2);
    EXPECT_NEAR(guitar->Volume(), -20, 0.2);
}

TEST_F(AudioMixerTest, WeightedBlendOfSnapshotsMixesTheirLevels)
{
    AudioMixerSnapshot& low = mixer.CreateSnapshot("Low");
    low.SetGroupVolume(*guitar, -20);
    AudioMixerSnapshot& high = mixer.CreateSnapshot("High");
    high.SetGroupVolume(*guitar, 0);
    const AudioMixerSnapshot* both[] = {&low, &high};
    const float weights[] = {1, 3};
    mixer.TransitionToSnapshots(both, weights, 0);
    source.Play();
    // Weights are relative and the blend is made in dB: (1 * -20 + 3 * 0) / 4 = -5 dB.
    EXPECT_NEAR(SettledLevel(), 0.5f * DbToGain(-5), 1e-5);
}

TEST_F(AudioMixerTest, MalformedBlendWarnsAndChangesNothing)
{
    AudioMixerSnapshot& low = mixer.CreateSnapshot("Low");
    low.SetGroupVolume(*guitar, -20);
    const AudioMixerSnapshot* one[] = {&low};
    const float twoWeights[] = {1, 1};
    const float zeroWeight[] = {0};
    source.Play();
    LogCapture log;
    // One snapshot with two weights, then weights that sum to zero: each call warns and is
    // dropped, so the level stays at 0.5 and does not fall to 0.05.
    mixer.TransitionToSnapshots(one, twoWeights, 0);
    mixer.TransitionToSnapshots(one, zeroWeight, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_FLOAT_EQ(SettledLevel(), 0.5f);
}

TEST_F(AudioMixerTest, GroupsAreFoundByName)
{
    EXPECT_EQ(mixer.FindGroup("String0"), string0);
    EXPECT_EQ(mixer.FindGroup("Master"), &mixer.Master());
    EXPECT_EQ(mixer.FindGroup("Nothing"), nullptr);
    EXPECT_EQ(string0->Parent(), guitar);
    AudioMixerSnapshot& snapshot = mixer.CreateSnapshot("DefaultString");
    EXPECT_EQ(mixer.FindSnapshot("DefaultString"), &snapshot);
    EXPECT_FLOAT_EQ(snapshot.GroupVolume(*string0), 0.0f) << "unset: the group's own level";
}

} // namespace
} // namespace AudioMixerTest
