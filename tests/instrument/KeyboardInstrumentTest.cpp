// The computer keyboard as the instrument: keys reach the same controllers a touch does, once per press.

#include "instrument/KeyboardInstrument.h"

#include "audio/AudioNames.h"
#include "audio/GuitarNote.h"
#include "chords/Chord.h"
#include "chords/ChordModeFixture.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <set>

namespace KeyboardInstrumentTest {
namespace {

using Platform::Key;
using Quorvel::Instrument::KeyboardInstrument;

// With repeat set, the event stands for the system repeating a key that is still down, not for a
// new press.
void Press(Key key, bool repeat = false)
{
    Platform::Input::Get().InjectKey(key, true, Platform::KeyModifiers::None, repeat);
}
void Release(Key key) { Platform::Input::Get().InjectKey(key, false); }

class KeyboardInstrumentTest : public TestSupport::ChordModeFixture {
protected:
    KeyboardInstrumentTest() { OpenChords(); }
};

class KeyboardInstrumentSoloTest : public TestSupport::SoloModeFixture {
protected:
    KeyboardInstrumentSoloTest() { OpenSolo(); }

    // The result is dereferenced unchecked, so the solo scene must be open; the constructor sees
    // to that.
    static Quorvel::Guitar::SoloModeCamera& Camera()
    {
        return *Platform::Engine::Get().FindObjectOfType<Quorvel::Guitar::SoloModeCamera>();
    }

    /// The MIDI notes that began since the onsets were last cleared.
    std::vector<int> NotesHeard() const
    {
        std::vector<int> notes;
        for (const auto& onset : onsets) {
            Quorvel::Audio::SoundNames sound{};
            // Clips whose names do not parse are left out, while a parsed sound without a MIDI
            // note is kept as -1, so that it shows up as a mismatch.
            if (Quorvel::Audio::TryParse(onset.clip, sound)) {
                notes.push_back(Quorvel::Guitar::MidiNoteOf(sound).value_or(-1));
            }
        }
        return notes;
    }
};

TEST(KeyboardInstrument, TheMapKeepsOffTheAppsKeysAndGivesEachKeyOneMeaningAScreen)
{
    std::set<std::pair<KeyboardInstrument::Screen, Key>> seen;
    for (const auto& binding : KeyboardInstrument::Bindings()) {
        for (Key appKey : {Key::Escape, Key::Q, Key::F1, Key::F11, Key::Slash, Key::R}) {
            EXPECT_NE(binding.key, appKey) << Platform::KeyName(binding.key);
        }
        // The screen is part of the entry, so one key may mean different things on two screens but
        // not two things on one.
        EXPECT_TRUE(seen.insert({binding.screen, binding.key}).second) << Platform::KeyName(binding.key);
    }
}

TEST_F(KeyboardInstrumentTest, AStringKeyPlucksItsStringOnceHoweverLongTheSystemRepeatsIt)
{
    Press(Key::A);
    Frames(1);
    // Five repeats with a frame after each give every one of them the chance to pluck again; the
    // expected list still holds string 5 once.
    for (int i = 0; i < 5; ++i) {
        Press(Key::A, true);
        Frames(1);
    }
    Release(Key::A);
    Press(Key::H);
    Frames(2);
    EXPECT_EQ(PlayedStrings(), (std::vector<int>{5, 0}));
}

TEST_F(KeyboardInstrumentTest, AChordKeyPicksThatButtonsChordAndAgainKeepsIt)
{
    // The first start's list: G7, F, C, E7, Dm, Am.
    for (int pass = 0; pass < 2; ++pass) {
        // The sixth digit picks the sixth entry, Am. The second pass presses it while that chord
        // is already active, which must not switch it off.
        Press(Key::Digit6);
        Release(Key::Digit6);
        Frames(1);
        ASSERT_NE(Chords().ActiveChord(), nullptr);
        EXPECT_EQ(Chords().ActiveChord()->Id(), "A;m;1");
    }
    Press(Key::Digit1);
    Release(Key::Digit1);
    Frames(1);
    EXPECT_EQ(Chords().ActiveChord()->Id(), "G;7;1");
    // Keys past the list's end press nothing.
    Press(Key::Equals);
    // The active chord must still be the G7 that Digit1 picked.
    Release(Key::Equals);
    Frames(1);
    EXPECT_EQ(Chords().ActiveChord()->Id(), "G;7;1");
}

TEST_F(KeyboardInstrumentTest, StrumKeysRollAcrossTheStringsTenMillisecondsApart)
{
    const struct {
        Key key;
        std::vector<int> strings;
    } cases[] = {{Key::J, {5, 4, 3, 2, 1, 0}}, {Key::K, {0, 1, 2, 3, 4, 5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Platform::KeyName(c.key));
        // Time for the previous key's notes to pass before both records are cleared, so that each
        // key is judged on its own notes.
        Listen(0.5);
        onsets.clear();
        plays.clear();
        Press(c.key);
        // Let go at once, before the sweep is over: the sixth note comes 50 ms after the first,
        // and all six must still sound.
        Release(c.key);
        Listen(0.3);
        EXPECT_EQ(PlayedStrings(), c.strings);
        ASSERT_EQ(onsets.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(onsets[i].string, c.strings[i]);
            // Times are taken relative to the first onset, so the delay between key and sound does
            // not matter. String i is due at i x 10 ms, within 0.1 ms.
            EXPECT_NEAR(onsets[i].time - onsets[0].time, 0.010 * static_cast<double>(i), 1e-4);
        }
    }
}

TEST_F(KeyboardInstrumentTest, AStrummingKeyPlaysItsPatternWhileHeld)
{
    Press(Key::Z);
    Listen(2.0);
    // The count at the moment of release. Listening for another second must not add to it.
    const auto whileHeld = plays.size();
    EXPECT_GE(whileHeld, 6u);
    Release(Key::Z);
    Listen(1.0);
    EXPECT_EQ(plays.size(), whileHeld) << "the pattern goes on after the key is let go";
}

TEST_F(KeyboardInstrumentSoloTest, StringKeysPluckAtTheFretTheViewCentresAndArrowsMoveIt)
{
    // Read before the keys are pressed, since the expected notes are counted from it: at fret 5, A
    // gives 40 + 5 = 45 and H gives 64 + 5 = 69.
    const int fret = Camera().TargetFretIndex();
    onsets.clear();
    Press(Key::A);
    Release(Key::A);
    Press(Key::H);
    Release(Key::H);
    Listen(0.2);
    EXPECT_EQ(NotesHeard(), (std::vector<int>{40 + fret, 64 + fret}));

    // The order matters, as each move starts where the last one ended: one up, back, one below the
    // start, then Home to fret 1 from wherever the view is.
    const struct {
        Key key;
        int fret;
    } moves[] = {{Key::Right, fret + 1}, {Key::Left, fret}, {Key::Left, fret - 1}, {Key::Home, 1}};
    for (const auto& move : moves) {
        SCOPED_TRACE(Platform::KeyName(move.key));
        Press(move.key);
        Release(move.key);
        // Gives the camera time to act on the key before its target is read.
        Listen(0.5);
        EXPECT_EQ(Camera().TargetFretIndex(), move.fret);
    }
    onsets.clear();
    Press(Key::D);
    Release(Key::D);
    Listen(0.2);
    // The pluck follows the view to its new place: after Home the target is fret 1, so the D key's
    // string, open at 50, sounds 51.
    EXPECT_EQ(NotesHeard(), (std::vector<int>{50 + Camera().TargetFretIndex()}));
}

} // namespace
} // namespace KeyboardInstrumentTest
