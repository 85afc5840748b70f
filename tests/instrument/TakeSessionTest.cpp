// A take: the WAV holds what the listener heard from the take's first sample on, and the MIDI file the
// notes that sounded, on their strings' channels, at their samples.

#include "instrument/TakeSession.h"

#include "audio/GuitarNote.h"
#include "chords/ChordModeFixture.h"
#include "platform/audio/WavReader.h"
#include "platform/midi/StandardMidiFile.h"
#include "strumming/StrummingController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace TakeSessionTest {
namespace {

using Quorvel::Instrument::TakeSession;

// Each test starts with the C chord active and a folder of its own. The session is reached through
// a shared Get(), so the folder has to be set again for each test.
class TakeSessionTest : public TestSupport::ChordModeFixture {
protected:
    TakeSessionTest()
    {
        OpenChords();
        Activate("C", ""); // x 3 2 0 1 0
        Takes().SetFolder(takesDir.Path());
    }

    static TakeSession& Takes() { return TakeSession::Get(); }
    static Quorvel::Guitar::StrummingController& Strumming()
    {
        return *Platform::Engine::Get().FindObjectOfType<Quorvel::Guitar::StrummingController>();
    }

    // A file that does not parse is recorded as a failure and comes back as an empty one, so
    // callers need no check and go on to fail on their counts.
    Platform::StandardMidiFile ReadMidi(const std::string& name)
    {
        std::ifstream file(takesDir.Path() / (name + ".mid"), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::string error;
        auto midi = Platform::StandardMidiFile::Parse(bytes, error);
        EXPECT_TRUE(midi) << error;
        return midi ? *midi : Platform::StandardMidiFile();
    }

    TestSupport::TempDir takesDir;
};

struct NoteOn {
    int channel;
    int note;
    double seconds;
};

// Collects the note starts of all tracks in order of time.
std::vector<NoteOn> NotesOn(const Platform::StandardMidiFile& midi)
{
    std::vector<NoteOn> notes;
    for (const auto& track : midi.Tracks()) {
        for (const auto& event : track.events) {
            // The upper four bits of the status byte give the kind of message and the lower four
            // the channel. A note-on with velocity 0 means note-off in MIDI, so it is left out.
            if ((event.message[0] & 0xF0) == 0x90 && event.message[2] > 0) {
                notes.push_back({event.message[0] & 0x0F, event.message[1], midi.SecondsAt(event.tick)});
            }
        }
    }
    // The tracks were read one after another, so their notes must be merged by time. The stable
    // sort keeps the file's order for notes at the same instant.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const NoteOn& a, const NoteOn& b) { return a.seconds < b.seconds; });
    return notes;
}

TEST_F(TakeSessionTest, ATakeKeepsTheSoundFromItsFirstSampleAndEveryNoteAtItsSample)
{
    // Sound heard before the take lets the test tell the take's first sample from the capture's
    // first.
    Listen(1.0);
    onsets.clear();
    capture->Reserve(10);
    std::string error;
    ASSERT_TRUE(Takes().Start(error)) << error;
    EXPECT_TRUE(Takes().IsRecording());
    // Marks where the take begins in the capture. No time may pass between Start and this line, or
    // the two would be out of step.
    const std::size_t heardBefore = capture->Size();
    // Two plucks, a sweep and a pattern held for two seconds.
    Controller().PlayString(5, true);
    Listen(0.4);
    Controller().PlayString(1, true);
    Listen(0.4);
    Strumming().ButtonClick("Strumming1Button");
    Listen(2.0);
    Strumming().ButtonReleased();
    Listen(0.5);
    const auto name = Takes().Stop(error);
    ASSERT_TRUE(name) << error;
    EXPECT_FALSE(Takes().IsRecording());

    // The WAV is what the listener heard from the start on, to 16 bits.
    Platform::WavData take;
    ASSERT_TRUE(Platform::ReadWavFile((takesDir.Path() / (*name + ".wav")).string(), take, error)) << error;
    ASSERT_EQ(take.channels, 2);
    const auto heard = capture->Since(heardBefore);
    // The take's samples are interleaved in pairs, so half their number is its length in frames.
    // The loop compares the first channel, at 2 * i, with the capture.
    ASSERT_EQ(take.samples.size() / 2, heard.size());
    for (std::size_t i = 0; i < heard.size(); ++i) {
        // One step of a 16-bit sample is 1/32768; the rest allows for float rounding.
        ASSERT_NEAR(take.samples[2 * i], heard[i], 1.0 / 32768 + 1e-6) << "sample " << i;
    }

    // Every note the strings sounded, in order: its string's channel, the recording's note, its time.
    const double takeStart = Clock() - static_cast<double>(heard.size()) / 48000;
    const auto notes = NotesOn(ReadMidi(*name));
    // Keeps the comparison below from passing on an empty or nearly empty take.
    ASSERT_GE(onsets.size(), 8u);
    ASSERT_EQ(notes.size(), onsets.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(notes[i].channel, onsets[i].string);
        Quorvel::Audio::SoundNames sound{};
        ASSERT_TRUE(Quorvel::Audio::TryParse(onsets[i].clip, sound)) << onsets[i].clip;
        EXPECT_EQ(notes[i].note, Quorvel::Guitar::MidiNoteOf(sound));
        // The file counts seconds from the take's start and the onsets run on the fixture's clock,
        // hence the subtraction.
        EXPECT_NEAR(notes[i].seconds, onsets[i].time - takeStart, 0.001);
    }
}

TEST_F(TakeSessionTest, ABendIsAPitchBendOnItsStringsChannelOnly)
{
    std::string error;
    ASSERT_TRUE(Takes().Start(error)) << error;
    Controller().PlayString(2, true);
    Listen(0.1);
    GameManager::Instance()->GuitarAudioManager().SetPitch(2, 1.5f);
    Listen(0.1);
    const auto name = Takes().Stop(error);
    ASSERT_TRUE(name) << error;

    const auto midi = ReadMidi(*name);
    std::vector<std::pair<int, int>> bends; // channel, value, after the set-up's centred ones
    for (const auto& track : midi.Tracks()) {
        for (const auto& event : track.events) {
            if ((event.message[0] & 0xF0) == 0xE0) {
                // A bend is a 14-bit number sent low seven bits first, with 8192 as its centre.
                // For 9216 the bytes are 0 and 72, as 72 x 128 = 9216.
                const int value = event.message[1] | (event.message[2] << 7);
                if (value != 8192) {
                    bends.push_back({event.message[0] & 0x0F, value});
                }
            }
        }
    }
    ASSERT_EQ(bends.size(), 1u);
    EXPECT_EQ(bends[0].first, 2);
    // 1.5 semitones of the announced range of 12.
    EXPECT_EQ(bends[0].second, 8192 + 1024);
}

TEST_F(TakeSessionTest, MidiNotesNameTheRecordingsTheyAre)
{
    const struct {
        const char* name;
        // An h after the letter raises the note a semitone: F4 is 65 and Fh4 is 66, A0 is 21 and
        // Ah0 is 22.
        int note;
    } cases[] = {{"E2", 40}, {"Fh4", 66}, {"Ah0", 22}, {"C8", 108}};
    for (const auto& c : cases) {
        Quorvel::Audio::SoundNames sound{};
        ASSERT_TRUE(Quorvel::Audio::TryParse(c.name, sound)) << c.name;
        EXPECT_EQ(Quorvel::Guitar::MidiNoteOf(sound), c.note) << c.name;
    }
    EXPECT_EQ(Quorvel::Guitar::MidiNoteOf(Quorvel::Audio::SoundNames::Null), std::nullopt);
}

} // namespace
} // namespace TakeSessionTest
