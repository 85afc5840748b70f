/*
 * Plays MIDI messages on six guitar strings. Play first walks the batch in order, acting at once
 * on note-offs, pedal and bends while note-ons are only collected; it then places those on strings
 * through the chooser and Start. note_, channel_ and pedalled_ hold each string's state, with -1
 * in note_ for a free string, and Release frees one. PressChordOf stands apart: it matches held
 * notes to a chord button and touches none of that state.
 */
#include "instrument/MidiPlaying.h"

#include "audio/GuitarAudioManager.h"
#include "chords/Chord.h"
#include "chords/ChordButton.h"
#include "guitar/GuitarSetup.h"
#include "guitar/Tuning.h"
#include "instrument/KeyboardInstrument.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <bitset>

namespace Quorvel::Instrument {

namespace {
constexpr std::uint8_t NoteOffStatus = 0x80;
constexpr std::uint8_t NoteOnStatus = 0x90;
constexpr std::uint8_t ControlStatus = 0xB0;
constexpr std::uint8_t BendStatus = 0xE0;
constexpr std::uint8_t SustainController = 64;
constexpr int BendCentre = 8192;

bool IsNoteOn(const Platform::MidiPorts::Message& m)
{
    // By the MIDI standard a note-on with velocity 0 is a note-off, so it is refused here and Play
    // sends it to NoteOff.
    return m.size == 3 && (m.bytes[0] & 0xF0) == NoteOnStatus && m.bytes[2] > 0;
}
} // namespace

void MidiPlaying::Play(std::span<const Platform::MidiPorts::Message> messages, Guitar::GuitarAudioManager& audio)
{
    // The notes that begin in this frame; a frame holds far fewer than this.
    std::array<Platform::MidiPorts::Message, 64> starts{};
    std::size_t startsCount = 0;
    for (const auto& m : messages) {
        const int channel = m.bytes[0] & 0x0F;
        const int status = m.bytes[0] & 0xF0;
        if (IsNoteOn(m)) {
            if (startsCount < starts.size()) {
                starts[startsCount++] = m;
            }
        } else if (m.size == 3 && (status == NoteOffStatus || status == NoteOnStatus)) {
            NoteOff(channel, m.bytes[1], audio);
        } else if (m.size == 3 && status == ControlStatus && m.bytes[1] == SustainController) {
            pedal_ = m.bytes[2] >= 64;
            // Runs only when the pedal is up (63 or less), and stops just the strings whose keys
            // were let go meanwhile; keys still down ring on.
            for (int s = 0; s < FretChooser::StringsCount && !pedal_; ++s) {
                if (pedalled_[static_cast<std::size_t>(s)]) {
                    Release(s, audio);
                }
            }
        } else if (m.size == 3 && status == BendStatus) {
            // Seven bits a byte, low byte first: bytes 0 and 96 give 12288, 4096 above the centre,
            // so half of BendRangeSemitones upwards.
            const int value = m.bytes[1] | (m.bytes[2] << 7);
            const float semitones = BendRangeSemitones * static_cast<float>(value - BendCentre) / BendCentre;
            for (int s = 0; s < FretChooser::StringsCount; ++s) {
                if (note_[static_cast<std::size_t>(s)] >= 0 && channel_[static_cast<std::size_t>(s)] == channel) {
                    audio.SetPitch(s, semitones);
                }
            }
        }
    }
    // The guitar as it is set up now: its tuning and capo.
    const auto& setup = Guitar::GuitarSetup::Current();
    chooser_ = FretChooser(Guitar::GuitarSetup::TuningOf(setup),
                           Guitar::GuitarSetup::Get(setup, Guitar::GuitarSetup::Value::Capo));
    // A note that rings already is struck again where it rings; the others spread over the free strings.
    FretChooser::Busy busy{};
    for (std::size_t s = 0; s < busy.size(); ++s) {
        // Taken after the walk above, so strings that this batch's releases freed can be used
        // again.
        busy[s] = note_[s] >= 0;
    }
    std::array<int, FretChooser::StringsCount> fresh{};
    std::array<int, FretChooser::StringsCount> freshChannel{};
    std::size_t freshCount = 0;
    for (std::size_t i = 0; i < startsCount; ++i) {
        const int channel = starts[i].bytes[0] & 0x0F;
        const int note = starts[i].bytes[1];
        // Looked up by note alone. Start then records the new channel, so a release must come on
        // that one to end the note.
        const auto ringing = std::find(note_.begin(), note_.end(), note);
        if (ringing != note_.end()) {
            const int string = static_cast<int>(ringing - note_.begin());
            Start(channel, note, {string, 0}, audio, true);
        } else if (freshCount < fresh.size()) {
            fresh[freshCount] = note;
            freshChannel[freshCount++] = channel;
        }
    }
    const auto places = chooser_.ChooseTogether(std::span<const int>(fresh.data(), freshCount), busy);
    for (std::size_t i = 0; i < places.size(); ++i) {
        // A note without a place is dropped; no ringing string is taken from another note for it.
        if (places[i]) {
            Start(freshChannel[i], fresh[i], *places[i], audio, false);
        }
    }
}

bool MidiPlaying::PressChordOf(const std::array<int, FretChooser::StringsCount>& held)
{
    // The held notes' pitch classes, against each chord button's chord as its frets sound it.
    constexpr int ChordNotesAtLeast = 3;
    std::bitset<12> classes;
    for (int note : held) {
        if (note >= 0) {
            classes.set(static_cast<std::size_t>(note % 12));
        }
    }
    if (static_cast<int>(classes.count()) < ChordNotesAtLeast) {
        return false;
    }
    // Chord frets are read in standard tuning, whatever tuning the setup holds.
    const Guitar::Tuning standard;
    for (auto* button : Platform::Engine::Get().FindObjectsOfType<Guitar::ChordButton>()) {
        const auto* chord = button->GetChord();
        if (!chord) {
            continue;
        }
        std::bitset<12> sounds;
        for (std::size_t i = 0; i < Guitar::Chord::STRINGS_COUNT; ++i) {
            const int fret = chord->FretPositions()[i];
            if (fret >= 0) {
                sounds.set(static_cast<std::size_t>(standard.NoteAt(i, fret) % 12));
            }
        }
        // An exact match in any octave: 60, 64 and 67 give classes 0, 4 and 7, as do frets 3, 2,
        // 0, 1, 0 from the fifth string on (48, 52, 55, 60, 64). One class more or fewer refuses
        // the button.
        if (sounds == classes) {
            KeyboardInstrument::PressChordButton(*button);
            return true;
        }
    }
    return false;
}

void MidiPlaying::Start(int channel, int note, Guitar::FretTouchResult place, Guitar::GuitarAudioManager& audio,
                        bool again)
{
    const auto i = static_cast<std::size_t>(place.StringIndex);
    if (again) {
        // Struck again on the string it rings on, at the fret it rings at.
        place = chooser_
                    .Choose(note,
                            [&] {
                                FretChooser::Busy others{};
                                // With every other string busy, Choose can only answer for this
                                // one: 64 ringing on string 1 in standard tuning gives fret 5, not
                                // the open string 0.
                                others.fill(true);
                                others[i] = false;
                                return others;
                            }())
                    .value_or(place);
    }
    note_[i] = note;
    channel_[i] = channel;
    // The key is down again, so lifting the pedal must not stop the string.
    pedalled_[i] = false;
    audio.Play(place);
}

void MidiPlaying::NoteOff(int channel, int note, Guitar::GuitarAudioManager& audio)
{
    for (int s = 0; s < FretChooser::StringsCount; ++s) {
        const auto i = static_cast<std::size_t>(s);
        // A note already waiting for the pedal is passed over. Under the pedal the string is only
        // marked, and rings on until Play sees the pedal lift.
        if (note_[i] == note && channel_[i] == channel && !pedalled_[i]) {
            if (pedal_) {
                pedalled_[i] = true;
            } else {
                Release(s, audio);
            }
        }
    }
}

void MidiPlaying::Release(int string, Guitar::GuitarAudioManager& audio)
{
    const auto i = static_cast<std::size_t>(string);
    // -1 and not 0, since 0 is a MIDI note; Play counts the string as free from here.
    note_[i] = -1;
    pedalled_[i] = false;
    audio.StopString(string);
}

} // namespace Quorvel::Instrument
