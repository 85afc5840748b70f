// Strumming playback: the buttons' actions, the strum and fingering tasks with their timing on the
// audio clock, the tempo following, the release, and the menu's scale on wide screens.

#include "strumming/StrummingController.h"
#include "audio/GuitarSounds.h"
#include "chords/ChordModeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "strumming/StrummingModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace StrummingControllerTest {
namespace {

using Quorvel::Guitar::GuitarSounds;
using Quorvel::Guitar::StrummingController;
using Quorvel::Guitar::StrummingPattern;
using Params = Quorvel::Audio::AudioManager::AudioMixerParameters;

// Sample-exact onsets agree with their pattern times to well below this.
constexpr double Exact = 1.0 / 48000 + 1e-9;

std::string NoteName(int string, int fret)
{
    return Quorvel::Audio::ToString(GuitarSounds::GetFretSoundName(Quorvel::Guitar::FretTouchResult{string, fret}));
}

class StrummingControllerTest : public TestSupport::ChordModeFixture {
protected:
    explicit StrummingControllerTest(double framesPerSecond = 60)
    {
        engine->SetFixedFrameRate(framesPerSecond);
        OpenChords();
        Activate("C", "m6"); // x 3 x 2 4 3: the sixth and fourth strings are muted
        plays.clear();
    }

    static StrummingController& Strumming() { return *Platform::Engine::Get().FindObjectOfType<StrummingController>(); }
    static const StrummingPattern& Pattern(int slot)
    {
        return GameManager::Instance()->StrummingModel().GetStrummingPattern(slot);
    }

    /// The times of the pattern's notes from `start`, one round, closing step left out, as the steps
    /// add up.
    static std::vector<double> PatternTimes(const StrummingPattern& pattern, double start)
    {
        std::vector<double> times;
        double t = start;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (i > 0) {
                t += pattern[i][0];
            }
            if (pattern[i][2] != -1) {
                times.push_back(t);
            }
        }
        return times;
    }

    /// Whether a strum step sounds: not the closing step, and not a string the chord mutes.
    static bool Sounds(const Quorvel::Guitar::StrummingStep& step)
    {
        return step[2] != -1 && Controller().FretResults().at(static_cast<std::size_t>(step[2])).FretIndex >= 0;
    }

    /// Holds the button for four measures: every note of its pattern sounds at its time on the audio
    /// clock, except those of the strings the chord mutes.
    void ExpectStrumInTime(const std::string& button, int slot)
    {
        SCOPED_TRACE(button);
        Listen(1.0); // the last notes ring down
        onsets.clear();
        const auto& pattern = Pattern(slot);
        const double start = Clock();
        Strumming().ButtonClick(button);
        Listen(8.0);
        Strumming().ButtonReleased();

        // Two rounds; the second starts where the first one's closing step ends.
        double round = 0;
        for (std::size_t i = 1; i < pattern.size(); ++i) {
            round += pattern[i][0];
        }
        std::vector<double> wanted;
        for (const double from : {start, start + round + pattern[0][0]}) {
            const auto times = PatternTimes(pattern, from);
            for (std::size_t i = 0, k = 0; i < pattern.size(); ++i) {
                if (pattern[i][2] == -1) {
                    continue;
                }
                if (Sounds(pattern[i])) {
                    wanted.push_back(times[k]);
                }
                ++k;
            }
        }
        for (const auto& onset : onsets) {
            EXPECT_GE(Controller().FretResults()[static_cast<std::size_t>(onset.string)].FretIndex, 0)
                << "the muted string " << onset.string << " sounded";
        }
        ASSERT_EQ(onsets.size(), wanted.size());
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            EXPECT_NEAR(onsets[i].time, wanted[i], Exact) << "note " << i;
        }
    }

    static float Volume(int string)
    {
        float value = 12345;
        Quorvel::Audio::AudioManager::Instance()->AudioMixerGetParameterValue(
            static_cast<Params>(static_cast<int>(Params::String0Volume) + string), value);
        return value;
    }
};

TEST_F(StrummingControllerTest, HoldingAStrumButtonPlaysItsPatternInTimeAndSkipsMutedStrings)
{
    ExpectStrumInTime("Strumming1Button", 0);
    ExpectStrumInTime("Strumming2Button", 1);
}

// Frames at half the rate: the notes keep their times.
class StrummingAtThirtyFpsTest : public StrummingControllerTest {
protected:
    StrummingAtThirtyFpsTest() : StrummingControllerTest(30) { }
};

TEST_F(StrummingAtThirtyFpsTest, HoldingAStrumButtonPlaysItsPatternInTime) { ExpectStrumInTime("Strumming1Button", 0); }

TEST_F(StrummingControllerTest, HoldingTheFingeringButtonPlaysTheSlotsAndAMutedSlotSoundsOpen)
{
    // x 2 1 x 2 2: the muted third string moves the treble slots down, and slot 2 lands on the muted
    // sixth string.
    Activate("B", "add9");
    const auto& pattern = Pattern(2);
    const auto& fingering = Controller().FingeringResults();
    ASSERT_LT(fingering[2].FretIndex, 0);
    const double start = Clock();
    Strumming().ButtonClick("Strumming3Button");
    Listen(4.0);
    Strumming().ButtonReleased();

    std::vector<std::pair<double, std::string>> expected;
    const auto times = PatternTimes(pattern, start);
    for (std::size_t i = 0, k = 0; i < pattern.size(); ++i) {
        if (pattern[i][2] == -1) {
            continue;
        }
        const int slot = static_cast<int>(pattern[i][2]);
        const auto& result = fingering[static_cast<std::size_t>(slot)];
        expected.emplace_back(
            times[k++], result.FretIndex < 0 ? NoteName(slot, 0) : NoteName(result.StringIndex, result.FretIndex));
    }
    ASSERT_EQ(onsets.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(onsets[i].time, expected[i].first, Exact) << "note " << i;
    }
    std::stable_sort(expected.begin(), expected.end());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(onsets[i].clip, expected[i].second) << "note " << i;
    }
}

TEST_F(StrummingControllerTest, ReleasingStopsThePatternAndPressingAgainStartsFromStepZero)
{
    const auto& pattern = Pattern(0);
    Strumming().ButtonClick("Strumming1Button");
    Listen(1.3);
    Strumming().ButtonReleased();
    ASSERT_FALSE(onsets.empty());
    Listen(0.1); // what was scheduled before the release still sounds
    onsets.clear();
    Listen(1.0);
    EXPECT_TRUE(onsets.empty());
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);

    plays.clear();
    const double start = Clock();
    Strumming().ButtonClick("Strumming1Button");
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays.front().result.StringIndex, static_cast<int>(pattern[1][2])) << "step 0 is a muted string";
    Listen(0.1);
    ASSERT_FALSE(onsets.empty());
    EXPECT_NEAR(onsets.front().time, start + pattern[1][0], Exact);
    Strumming().ButtonReleased();
}

TEST_F(StrummingControllerTest, PressingASecondStrumButtonPlaysItsPatternAloneAndEitherReleaseStopsAll)
{
    // Pattern 1 differs from pattern 0 in its strings.
    const auto& second = Pattern(1);
    Strumming().ButtonClick("Strumming1Button");
    Listen(0.6);
    onsets.clear();
    const double start = Clock();
    Strumming().ButtonClick("Strumming2Button");
    Listen(3.0);
    std::vector<double> wanted;
    const auto times = PatternTimes(second, start);
    for (std::size_t i = 0, k = 0; i < second.size(); ++i) {
        if (second[i][2] == -1) {
            continue;
        }
        if (Sounds(second[i]) && times[k] < start + 3.0 - 0.03) {
            wanted.push_back(times[k]);
        }
        ++k;
    }
    ASSERT_EQ(onsets.size(), wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        EXPECT_NEAR(onsets[i].time, wanted[i], Exact);
    }
    // The release of the first button, still held, stops the second's pattern too.
    Strumming().ButtonReleased();
    Listen(0.1);
    onsets.clear();
    Listen(1.0);
    EXPECT_TRUE(onsets.empty());
}

TEST_F(StrummingControllerTest, ATempoChangeDuringAPatternDoublesTheLaterDelays)
{
    auto& settings = GameManager::Instance()->Settings();
    ASSERT_EQ(settings.GetIntValue(Names::Tempo), 120);
    const auto& pattern = Pattern(0);
    const StrummingPattern at120 = pattern;
    Strumming().ButtonClick("Strumming1Button");
    Listen(1.2);
    settings.SetValue(Names::Tempo, 60);
    EXPECT_EQ(GameManager::Instance()->StrummingModel().tempo, 60);
    onsets.clear();
    const double due = Strumming().NextTime();
    const auto index = static_cast<std::size_t>(Strumming().CurrentStrummingIndex());
    Listen(3.0);
    Strumming().ButtonReleased();

    // The current step keeps the delay it was given; the ones after it take twice their delay.
    double t = due;
    std::vector<double> wanted;
    for (std::size_t i = index; i < pattern.size() && t < due + 2.9; ++i) {
        if (i != index) {
            EXPECT_DOUBLE_EQ(pattern[i][0], 2 * at120[i][0]);
            t += 2 * at120[i][0];
        }
        if (Sounds(pattern[i]) && t < due + 2.9) {
            wanted.push_back(t);
        }
    }
    ASSERT_GE(wanted.size(), 6u);
    ASSERT_GE(onsets.size(), wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        EXPECT_NEAR(onsets[i].time, wanted[i], Exact) << "note " << i;
    }
}

TEST_F(StrummingControllerTest, TheMutedStrumRollsTheSixStrings20msApartOnTheAudioClockThenMutesThem)
{
    Listen(1.0);
    onsets.clear();
    const double start = Clock();
    Strumming().ButtonClick("Strumming4Button");
    // Frame by frame until the last string has begun: nothing is muted before it.
    for (int frame = 0; frame < 7; ++frame) {
        Listen(1.0 / 60);
        for (int string = 0; string < 6; ++string) {
            ASSERT_EQ(Volume(string), 0) << "string " << string << " muted " << Clock() - start << " s in";
        }
    }
    Listen(0.5);
    Strumming().ButtonReleased();

    ASSERT_EQ(onsets.size(), 6u);
    for (std::size_t k = 0; k < onsets.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(onsets[k].string, static_cast<int>(k));
        EXPECT_NEAR(onsets[k].time - start, 0.02 * static_cast<double>(k), 0.001);
    }
    for (int string = 0; string < 6; ++string) {
        EXPECT_LT(Volume(string), -5) << "string " << string << " rings on";
    }
}

TEST_F(StrummingControllerTest, ReleasingTheMutedStrumWithinATenthStillMutesTheStrings)
{
    Strumming().ButtonClick("Strumming4Button");
    RunFor(0.05);
    Strumming().ButtonReleased();
    RunFor(0.45);
    for (int string = 0; string < 6; ++string) {
        EXPECT_LT(Volume(string), -5) << "string " << string << " rings on";
    }
    EXPECT_EQ(PlayedStrings(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(StrummingControllerTest, ALateFramePlaysEveryDueStepAtOnceAndTheNextIsScheduledFromNextTime)
{
    const auto& pattern = Pattern(0);
    const double start = Clock();
    Strumming().ButtonClick("Strumming1Button");
    Listen(0.1);
    // The main thread stalls while the sound goes on: the next look comes 0.6 s late, after an
    // off-beat stroke and a beat's stroke were due.
    capture->EndOfFrame(0.6);
    const double late = Clock();
    Listen(2.0 / 60);
    Strumming().ButtonReleased();

    // Each note sounds at its time, or at once in the late frame when that time had passed.
    const auto times = PatternTimes(pattern, start);
    std::vector<double> wanted;
    // The two looks after the stall schedule what falls due up to one and a half frames after them.
    const double scheduled = late + 2.5 / 60;
    for (std::size_t i = 0, k = 0; i < pattern.size() && times[k] < scheduled; ++i) {
        if (pattern[i][2] == -1) {
            continue;
        }
        if (Sounds(pattern[i])) {
            // Before the stall, the notes up to 0.125 s were scheduled at their times.
            wanted.push_back(times[k] < late && times[k] > start + 0.125 ? late : times[k]);
        }
        ++k;
    }
    std::sort(wanted.begin(), wanted.end());
    ASSERT_EQ(onsets.size(), wanted.size());
    int atOnce = 0;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        EXPECT_NEAR(onsets[i].time, wanted[i], Exact) << "note " << i;
        atOnce += std::abs(onsets[i].time - late) < Exact ? 1 : 0;
    }
    EXPECT_GT(atOnce, 5);
    // The pattern keeps its own clock: the step now current is due at its place in the pattern.
    double t = start;
    for (int i = 1; i <= Strumming().CurrentStrummingIndex(); ++i) {
        t += pattern[static_cast<std::size_t>(i)][0];
    }
    EXPECT_NEAR(Strumming().NextTime(), t, 1e-9);
    EXPECT_GT(Strumming().NextTime(), late);
}

TEST_F(StrummingControllerTest, ATimedPlayIsAnnouncedAtOnceAndSoundsFadesAndPlucksAtItsTime)
{
    auto& string = *Strings().at(2);
    Controller().PlayString(2);
    Listen(0.5);
    ASSERT_EQ(onsets.size(), 1u);
    const auto& first = Source(GuitarAudioManager::stringAudioSources[onsets.front().source]);
    RunFor(2.6); // the pluck has shaken out
    const auto rest = string.Points();
    onsets.clear();
    plays.clear();

    const double at = Clock() + 0.1;
    Controller().PlayString(2, true, at);
    EXPECT_EQ(plays.size(), 1u) << "announced when scheduled";
    while (Clock() + 1.0 / 60 <= at) {
        EXPECT_EQ(string.Points(), rest) << "plucked before the frame in which it sounds";
        EXPECT_GT(first.Volume(), 0.99f) << "the previous note faded before the new one began";
        Listen(1.0 / 60);
        EXPECT_TRUE(onsets.empty());
    }
    Listen(1.0 / 60); // the frame whose sound holds the note
    EXPECT_NE(string.Points(), rest);
    ASSERT_EQ(onsets.size(), 1u);
    EXPECT_NEAR(onsets.front().time, at, Exact);
    Listen(2.0 / 60);
    EXPECT_LT(first.Volume(), 0.99f) << "the previous note fades once the new one sounds";
}

TEST_F(StrummingControllerTest, TheMenuShrinksOnScreensWiderThanSixteenByNine)
{
    struct Case {
        int width, height;
        float menu, sprite;
    };
    // 16:9 is a little wider than 1.777.
    const float wide = 16.0f / 9.0f - 1.777f;
    // However wide the screen, the menu shrinks by at most a fifth (a 4000x300 window turned it inside out).
    const Case cases[] = {{1920, 1000, 0.857f, 1.143f},
                          {2000, 1000, 0.8f, 1.2f},
                          {4000, 300, 0.8f, 1.2f},
                          {1280, 720, 1 - wide, 1 + wide},
                          {1024, 768, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Platform::Screen::Get().SetSize(c.width, c.height);
        OpenChords();
        auto* menu = engine->FindObject("StrummingMenu");
        ASSERT_NE(menu, nullptr);
        EXPECT_NEAR(menu->LocalScale().x, c.menu, 1e-4);
        EXPECT_NEAR(menu->LocalScale().y, c.menu, 1e-4);
        EXPECT_EQ(menu->LocalScale().z, 1);
        EXPECT_NEAR(menu->Find("Sprite")->LocalScale().x, c.sprite, 1e-4);
        EXPECT_NEAR(menu->Find("Sprite")->LocalScale().y, c.sprite, 1e-4);
    }
}

} // namespace
} // namespace StrummingControllerTest
