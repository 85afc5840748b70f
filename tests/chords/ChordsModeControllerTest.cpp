// Chord-mode playing: which note each string and fingering slot sounds for the active chord, the play
// event, the muted strumming, the note labels and vibrations, and the chords manager's messages.

#include "chords/ChordsModeController.h"
#include "audio/GuitarSounds.h"
#include "chords/ChordModeFixture.h"
#include "chords/UIMessage.h"
#include "guitar/FretNameInfo.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ChordsModeControllerTest {
namespace {

using Quorvel::Guitar::GuitarSounds;
using Params = Quorvel::Audio::AudioManager::AudioMixerParameters;

std::string NoteName(int string, int fret)
{
    return Quorvel::Audio::ToString(GuitarSounds::GetFretSoundName(Quorvel::Guitar::FretTouchResult{string, fret}));
}

class ChordsModeControllerTest : public TestSupport::ChordModeFixture {
protected:
    ChordsModeControllerTest() { OpenChords(); }

    void Set(Names name, bool value) { GameManager::Instance()->Settings().SetValue(name, value); }

    /// The one note that `action` starts, checked to be on `string`.
    std::string OnlyClip(int string, const std::function<void()>& action)
    {
        const auto notes = NotesOf(action);
        EXPECT_EQ(notes.size(), 1u);
        if (notes.size() != 1) {
            return "";
        }
        EXPECT_EQ(notes.front().string, string);
        return notes.front().clip;
    }

    static float Volume(int string)
    {
        float value = 12345;
        Quorvel::Audio::AudioManager::Instance()->AudioMixerGetParameterValue(
            static_cast<Params>(static_cast<int>(Params::String0Volume) + string), value);
        return value;
    }
};

TEST_F(ChordsModeControllerTest, WithNoActiveChordEveryStringSoundsOpen)
{
    ASSERT_EQ(Chords().ActiveChord(), nullptr);
    for (int string = 0; string < 6; ++string) {
        SCOPED_TRACE(string);
        EXPECT_EQ(OnlyClip(string, [&] { Controller().PlayString(string); }), NoteName(string, 0));
        EXPECT_EQ(OnlyClip(string, [&] { Controller().PlayStringFingering(string); }), NoteName(string, 0));
    }
    ASSERT_EQ(plays.size(), 12u);
    EXPECT_EQ(plays.front().result, (FretTouchResult{0, 0}));
}

TEST_F(ChordsModeControllerTest, EachStringSoundsTheActiveChordsFretAndAMutedOneSoundsOpen)
{
    Activate("A", "m"); // x 0 2 2 1 0, the sixth string first
    struct Case {
        int string;
        int fret;  // as the chord gives it
        int heard; // the fret that sounds
    };
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 2, 2}, {4, 0, 0}, {5, -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.string);
        plays.clear();
        const Platform::Vector2 touch{-2.5f, -1.0f};
        EXPECT_EQ(OnlyClip(c.string, [&] { Controller().PlayString(c.string, touch, true, true); }),
                  NoteName(c.string, c.heard));
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].result, (FretTouchResult{c.string, c.fret})) << "the event carries the chord's fret";
        EXPECT_EQ(plays[0].position, (Platform::Vector3{touch.x, touch.y, 0}));
    }
    // A pattern that passes over muted strings leaves the sixth silent, and raises nothing.
    plays.clear();
    EXPECT_TRUE(NotesOf([&] { Controller().PlayString(5, false); }).empty());
    EXPECT_TRUE(NotesOf([&] { Controller().PlayString(5, {0, -4}, false); }).empty());
    EXPECT_TRUE(plays.empty());
    // Out of range: nothing.
    EXPECT_TRUE(NotesOf([&] {
                    Controller().PlayString(6);
                    Controller().PlayString(-1);
                    Controller().PlayStringFingering(6);
                }).empty());
}

TEST_F(ChordsModeControllerTest, TheFingeringSlotsFollowTheChordsMutedStrings)
{
    struct Case {
        const char* keyNote;
        const char* name;
        int strings[6];
        int frets[6];
    };
    const Case cases[] = {
        // x 3 2 0 1 0: the muted sixth string's slot takes the fifth, the fifth's slot the fourth.
        {"C", "", {0, 1, 2, 3, 3, 4}, {0, 1, 0, 2, 2, 3}},
        // x x 0 2 3 2: both bass slots take the fourth string.
        {"D", "", {0, 1, 2, 3, 3, 3}, {2, 3, 2, 0, 0, 0}},
        // 3 2 0 0 0 1: nothing muted, the slots are the strings.
        {"G", "7", {0, 1, 2, 3, 4, 5}, {1, 0, 0, 0, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keyNote) + c.name);
        Activate(c.keyNote, c.name);
        for (int slot = 0; slot < 6; ++slot) {
            SCOPED_TRACE(slot);
            const auto& result = Controller().FingeringResults()[static_cast<std::size_t>(slot)];
            EXPECT_EQ(result, (FretTouchResult{c.strings[slot], c.frets[slot]}));
            EXPECT_EQ(OnlyClip(c.strings[slot], [&] { Controller().PlayStringFingering(slot); }),
                      NoteName(c.strings[slot], c.frets[slot]));
        }
    }
    // Without an active chord again, everything is open, the slots' strings as they were.
    Chords().SetActiveChord(nullptr);
    EXPECT_EQ(Controller().FingeringResults()[4], (FretTouchResult{4, 0}));
    EXPECT_EQ(Controller().FretResults()[5], (FretTouchResult{5, 0}));
}

TEST_F(ChordsModeControllerTest, SuppressingTwiceWithinATenthCancelsTheFirstCallsPlaysAndMute)
{
    Controller().SuppressStrings(true);
    RunFor(0.05);
    const auto firstCall = PlayedStrings();
    ASSERT_GE(firstCall.size(), 3u);
    ASSERT_LT(firstCall.size(), 6u);

    plays.clear();
    Controller().SuppressStrings(true);
    RunFor(0.08);
    for (int string = 0; string < 6; ++string) {
        EXPECT_EQ(Volume(string), 0) << "the first call's mute, due now, was cancelled";
    }
    RunFor(0.3);
    EXPECT_EQ(PlayedStrings(), (std::vector<int>{0, 1, 2, 3, 4, 5})) << "each string once, from the second call";
    for (int string = 0; string < 6; ++string) {
        EXPECT_LT(Volume(string), -5) << "muted 0.1 s after the second call";
    }

    // Released, the strings stay quiet until they are played again.
    Controller().SuppressStrings(false);
    RunFor(0.5);
    EXPECT_LT(Volume(2), -5);
    Controller().PlayString(2);
    EXPECT_EQ(Volume(2), 0);
    EXPECT_LT(Volume(3), -5);
}

TEST_F(ChordsModeControllerTest, LabelsAndVibrationsFollowTheSettings)
{
    struct Case {
        bool names;
        bool vibrations;
    };
    const auto labels = [this] { return engine->FindObjectsOfType<Quorvel::Guitar::FretNameInfo>().size(); };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.names) + std::to_string(c.vibrations));
        Set(Names::FretSoundNames, c.names);
        Set(Names::Vibrations, c.vibrations);
        // Read again on every change: still one handler of each.
        Set(Names::FretSoundNames, c.names);
        const auto labelsBefore = labels();
        const int vibrationsBefore = device->vibrationCount;
        Controller().PlayString(3);
        EXPECT_EQ(labels(), labelsBefore + (c.names ? 1 : 0));
        EXPECT_EQ(device->vibrationCount, vibrationsBefore + (c.vibrations ? 1 : 0));
        RunFor(3); // the label rises away
    }
}

TEST_F(ChordsModeControllerTest, AMutedStringsLabelNamesTheOpenNoteItSounds)
{
    Set(Names::FretSoundNames, true);
    Activate("A", "m"); // the sixth string muted
    Controller().PlayString(5);
    const auto labels = engine->FindObjectsOfType<Quorvel::Guitar::FretNameInfo>();
    ASSERT_EQ(labels.size(), 1u);
    const auto* text = labels.front()->GetGameObject().GetComponentInChildren<Platform::TextMesh>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "E2");
}

TEST_F(ChordsModeControllerTest, TheChordsManagersRefusalShowsOnScreenAndFadesAway)
{
    Activate("A", "m");
    // Already in the list: refused with a message.
    EXPECT_FALSE(Chords().TryAddUserChord("A", "m"));
    auto* message = engine->FindObjectOfType<Quorvel::Guitar::UIMessage>();
    ASSERT_NE(message, nullptr);
    auto& object = message->GetGameObject();
    EXPECT_EQ(object.Name(), "UIMessaneInfo");
    ASSERT_NE(object.Parent(), nullptr);
    EXPECT_EQ(object.Parent()->Name(), "UIMessageContainer");
    const auto* text = object.GetComponentInChildren<Platform::TextMesh>();
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->text.empty());
    EXPECT_NE(text->text, "Chord duplicated") << "the localized text, not its id";
    EXPECT_EQ(text->color.a, 1);
    Frames(50);
    EXPECT_NEAR(text->color.a, 0.5f, 0.02f);
    Frames(60);
    EXPECT_FALSE(object.ActiveInHierarchy()) << "back in the pool";
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
}

} // namespace
} // namespace ChordsModeControllerTest
