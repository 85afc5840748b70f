#pragma once

#include "audio/AudioNames.h"

#include <optional>

namespace Quorvel::Guitar {

/// One change in what a string sounds, as the guitar sound engine makes it: what a take's MIDI file
/// keeps and a MIDI port sends.
struct GuitarNote {
    enum class Change { Start, Stop, Bend };

    Change change = Change::Start;
    /// 0 is the first (highest) string.
    int string = 0;
    /// Start: the MIDI note of the recording that sounds.
    int midiNote = 0;
    /// Start: 0 to 1.
    float volume = 1;
    /// Bend: semitones from the note's own pitch.
    float semitones = 0;
    /// When it happens on the audio clock.
    double dspTime = 0;
};

/// The MIDI note of a note recording's name ("E2" is 40, "Fh4" is F#4, 66); nothing for other sounds.
std::optional<int> MidiNoteOf(Audio::SoundNames sound);

} // namespace Quorvel::Guitar
