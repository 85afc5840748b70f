// Notes from a MIDI controller played on the guitar, seen as the sound engine's note changes.

#include "instrument/MidiPlaying.h"

#include "app/GameManager.h"
#include "audio/GuitarAudioManager.h"
#include "audio/GuitarNote.h"
#include "chords/Chord.h"
#include "chords/ChordModeFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace MidiPlayingTest {
namespace {

using Message = Platform::MidiPorts::Message;
using Quorvel::Guitar::GuitarNote;
using Quorvel::Instrument::MidiPlaying;

Message Bytes(std::uint8_t status, std::uint8_t a, std::uint8_t b) { return Message{{status, a, b}, 3}; }
Message NoteOn(int note, int channel = 0)
{
    return Bytes(static_cast<std::uint8_t>(0x90 | channel), static_cast<std::uint8_t>(note), 100);
}
Message NoteOff(int note, int channel = 0)
{
    return Bytes(static_cast<std::uint8_t>(0x80 | channel), static_cast<std::uint8_t>(note), 0);
}
Message Pedal(bool down) { return Bytes(0xB0, 64, down ? 127 : 0); }

class MidiPlayingTest : public TestSupport::SoloModeFixture {
protected:
    MidiPlayingTest()
    {
        OpenSolo();
        noteConnection = Audio().NoteChanged.Connect([this](const GuitarNote& note) { changes.push_back(note); });
    }

    static Quorvel::Guitar::GuitarAudioManager& Audio()
    {
        return Quorvel::Guitar::GameManager::Instance()->GuitarAudioManager();
    }

    void Send(std::initializer_list<Message> messages)
    {
        const std::vector<Message> batch(messages);
        playing.Play(batch, Audio());
        Frames(1);
    }

    /// (string, MIDI note) of each start, and the strings of each stop, since the last call.
    std::vector<std::pair<int, int>> Starts()
    {
        std::vector<std::pair<int, int>> starts;
        for (const auto& c : changes) {
            if (c.change == GuitarNote::Change::Start) {
                starts.emplace_back(c.string, c.midiNote);
            }
        }
        return starts;
    }
    std::vector<int> Stops()
    {
        std::vector<int> stops;
        for (const auto& c : changes) {
            if (c.change == GuitarNote::Change::Stop) {
                stops.push_back(c.string);
            }
        }
        return stops;
    }

    MidiPlaying playing;
    std::vector<GuitarNote> changes;
    Platform::Connection noteConnection;
};

TEST_F(MidiPlayingTest, NotesStruckTogetherSpreadOverStringsAsLowOnTheNeckAsTheyFit)
{
    Send({NoteOn(60), NoteOn(64), NoteOn(67)}); // C4 E4 G4
    EXPECT_EQ(Starts(), (std::vector<std::pair<int, int>>{{2, 60}, {1, 64}, {0, 67}}));
    EXPECT_EQ(playing.Held(), (std::array<int, 6>{67, 64, 60, -1, -1, -1}));
    // Four more on the three free strings: three sound, open, and never two notes on a string.
    changes.clear();
    Send({NoteOn(40), NoteOn(45), NoteOn(50), NoteOn(55)});
    EXPECT_EQ(Starts(), (std::vector<std::pair<int, int>>{{5, 40}, {4, 45}, {3, 50}}));
    // Once the first string is let go, E5 finds it.
    Send({NoteOff(67), NoteOn(76)});
    EXPECT_EQ(Stops(), (std::vector<int>{0}));
    EXPECT_EQ(Starts().back(), (std::pair<int, int>{0, 76}));
}

TEST_F(MidiPlayingTest, ANoteOffDampsOnlyItsOwnNoteAndTheSustainPedalHoldsItUntilLetGo)
{
    Send({NoteOn(64), NoteOn(59)});
    Send({NoteOff(64), NoteOff(60)});
    EXPECT_EQ(Stops(), (std::vector<int>{0})) << "C4 was never on: nothing else stops";
    changes.clear();
    Send({Pedal(true), NoteOff(59)});
    EXPECT_TRUE(Stops().empty());
    EXPECT_EQ(playing.Held()[1], 59) << "the pedalled note (the open B string) still holds its string";
    Send({Pedal(false)});
    EXPECT_EQ(Stops(), (std::vector<int>{1}));
    EXPECT_EQ(playing.Held()[1], -1);
}

TEST_F(MidiPlayingTest, APitchBendBendsTheStringsOfItsChannelOnly)
{
    Send({NoteOn(64, 0), NoteOn(59, 1)});
    changes.clear();
    Send({Bytes(0xE1, 0, 0x60)}); // channel 2, three quarters up: +1 semitone of 2
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].change, GuitarNote::Change::Bend);
    EXPECT_EQ(changes[0].string, 1) << "only B3, on channel 2, bends";
    EXPECT_NEAR(changes[0].semitones, 1.0f, 1e-3f);
}

class MidiPlayingChordsTest : public TestSupport::ChordModeFixture {
protected:
    MidiPlayingChordsTest() { OpenChords(); }
};

TEST_F(MidiPlayingChordsTest, AHeldChordOfThreeNotesOrMorePressesTheButtonOfThatChord)
{
    const struct {
        std::vector<int> notes;
        const char* active; // nullptr: no button pressed
    } cases[] = {
        {{48, 52, 55}, "C;;1"},              // C E G
        {{41, 48, 53, 57}, "F;;1"},          // F C F A
        {{43, 47, 50, 55, 59, 65}, "G;7;1"}, // G B D G B F
        {{45, 48}, nullptr},                 // two notes: no chord
        {{45, 48, 52, 55}, nullptr},         // Am7: the list holds Am, not Am7
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.active ? c.active : "none");
        Chords().SetActiveChord(nullptr);
        Frames(1);
        MidiPlaying playing;
        std::vector<Message> batch;
        for (int note : c.notes) {
            batch.push_back(NoteOn(note));
        }
        auto& audio = Quorvel::Guitar::GameManager::Instance()->GuitarAudioManager();
        playing.Play(batch, audio);
        EXPECT_EQ(MidiPlaying::PressChordOf(playing.Held()), c.active != nullptr);
        Frames(1);
        const auto* active = Chords().ActiveChord();
        EXPECT_EQ(active ? active->Id() : std::string("none"), c.active ? c.active : "none");
    }
}

} // namespace
} // namespace MidiPlayingTest
