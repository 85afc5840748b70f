/*
 * Follows the mixer volume of one chord-mode string through muting, release and replay.
 * Suppress(true) puts the level at 0 dB, holds it for a tenth of a second and then fades it to
 * below -75 dB. Suppress(false) does not bring the level back; a play of the string's own id does,
 * whether it comes by a direct call or through the chord controller's play event. The levels are
 * read from the audio manager, so the whole path to the mixer is covered.
 */
#include "guitar/GuitarStringFixture.h"

#include "chords/ChordsModeController.h"

#include <gtest/gtest.h>

namespace GuitarStringSuppressionTest {
namespace {

using Params = Quorvel::Audio::AudioManager::AudioMixerParameters;

// Needs the six volume parameters to follow one another in the enum, in string order.
Params StringParameter(int id) { return static_cast<Params>(static_cast<int>(Params::String0Volume) + id); }

class GuitarStringSuppressionTest : public TestSupport::GuitarStringFixture {
protected:
    GuitarStringSuppressionTest() : string(OpenChord()) { string.SetId(2); }

    float Volume(Params parameter = Params::String2Volume)
    {
        // No level in these tests is near this number, so a read that fills nothing in cannot pass
        // for 0 dB.
        float value = 12345;
        EXPECT_TRUE(Quorvel::Audio::AudioManager::Instance()->AudioMixerGetParameterValue(parameter, value));
        return value;
    }
    void SetVolume(Params parameter, float value)
    {
        Quorvel::Audio::AudioManager::Instance()->AudioMixerSetParameter(parameter, value);
    }

    GuitarString& string;
};

TEST_F(GuitarStringSuppressionTest, IdChoosesTheStringsMixerParameter)
{
    struct Case {
        int id;
        int parameterOf;
    };
    // 6 and -1 keep the parameter of the id before them.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 5}, {-1, 5}, {2, 2}};
    for (const auto& c : cases) {
        // All six go back to -30 in each round, which wipes the 0 left by the round before. No
        // frame runs until the check, so no fade step can blur the numbers.
        for (int i = 0; i < 6; ++i) {
            SetVolume(StringParameter(i), -30);
        }
        string.SetId(c.id);
        EXPECT_EQ(string.Id(), c.id);
        string.Suppress(true);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(Volume(StringParameter(i)), i == c.parameterOf ? 0 : -30) << "id " << c.id << " string " << i;
        }
    }
}

TEST_F(GuitarStringSuppressionTest, SuppressFadesTheStringAfterATenthOfASecond)
{
    SetVolume(Params::String2Volume, -20);
    string.Suppress(true);
    EXPECT_EQ(Volume(), 0);
    Frames(6);
    EXPECT_EQ(Volume(), 0) << "within 0.1 s";
    // Nine frames make 0.15 s, so the fade has run for about 0.05 s and must be small but visible.
    Frames(3);
    const float early = Volume();
    EXPECT_LT(early, 0);
    EXPECT_GT(early, -10);
    RunFor(2);
    const float faded = Volume();
    EXPECT_LE(faded, -75);
    EXPECT_GE(faded, -80);
    RunFor(1);
    EXPECT_EQ(Volume(), faded) << "the fade ends once below -75 dB";
}

TEST_F(GuitarStringSuppressionTest, SuppressTwiceRestartsTheDelayFromZeroDecibels)
{
    string.Suppress(true);
    RunFor(0.4);
    // Without a fade under way, the return to 0 below would prove nothing.
    ASSERT_LT(Volume(), -5);
    string.Suppress(true);
    EXPECT_EQ(Volume(), 0);
    Frames(6);
    EXPECT_EQ(Volume(), 0);
    RunFor(0.2);
    EXPECT_LT(Volume(), 0);
}

TEST_F(GuitarStringSuppressionTest, ReleasingLeavesTheStringQuietUntilItIsPlayedAgain)
{
    string.Suppress(true);
    RunFor(0.5);
    const float quiet = Volume();
    ASSERT_LT(quiet, -5);
    string.Suppress(false);
    RunFor(2);
    // The level may sink further after the release, but it must not rise.
    EXPECT_LE(Volume(), quiet);

    // The first number of the pair is compared with the string's id, which is 2 here.
    string.PlaySuppressedString({0, 0, 0}, {3, 1});
    EXPECT_LE(Volume(), quiet) << "another string was played";
    string.PlaySuppressedString({0, 0, 0}, {2, 1});
    EXPECT_EQ(Volume(), 0);
}

TEST_F(GuitarStringSuppressionTest, ReleaseWhenNotSuppressedDoesNothing)
{
    SetVolume(Params::String2Volume, -12);
    string.Suppress(false);
    RunFor(0.5);
    EXPECT_EQ(Volume(), -12);
}

TEST_F(GuitarStringSuppressionTest, APluckStopsTheFadeWhereItStands)
{
    string.Suppress(true);
    RunFor(0.3);
    string.ChordModeTouch({4, 0}, true);
    const float atPluck = Volume();
    ASSERT_LT(atPluck, 0);
    RunFor(1);
    EXPECT_EQ(Volume(), atPluck);
}

TEST_F(GuitarStringSuppressionTest, AMutedStringListensToChordModesPlaysUntilItIsPlayedReleased)
{
    using Quorvel::Guitar::ChordsModeController;
    auto& plays = ChordsModeController::OnPlayString;
    // The event is static and may have other listeners, so the counts are taken relative to this
    // one.
    const auto listeners = plays.Count();
    string.Suppress(true);
    string.Suppress(true);
    EXPECT_EQ(plays.Count(), listeners + 1) << "at most once";
    RunFor(0.5);
    ASSERT_LT(Volume(), -5);

    plays.Invoke({0, 0, 0}, {2, 3});
    EXPECT_EQ(Volume(), 0) << "its own play restores the level";
    EXPECT_EQ(plays.Count(), listeners + 1) << "still muted: it keeps listening";

    // A release does not end the listening, because the level comes back only with the string's
    // next play.
    string.Suppress(false);
    plays.Invoke({0, 0, 0}, {4, 0});
    EXPECT_EQ(plays.Count(), listeners + 1) << "another string's play";
    plays.Invoke({0, 0, 0}, {2, -1});
    EXPECT_EQ(plays.Count(), listeners) << "released and played: it stops listening";

    string.Suppress(true);
    string.GetGameObject().SetActive(false);
    EXPECT_EQ(plays.Count(), listeners) << "a disabled string stops listening";
}

} // namespace
} // namespace GuitarStringSuppressionTest
