#pragma once

#include "audio/AudioNames.h"
#include "guitar/FretTouchResult.h"
#include "guitar/Tuning.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvel::Guitar {

/// The guitar's note tables: the sound and the label of every string and fret (25 frets, 0 to 24, per
/// string), and the slide noises.
class GuitarSounds {
public:
    static constexpr int FRETS_PER_STRING = 25;
    static constexpr int STRINGS_COUNT = 6;
    /// Seconds into the note recording at which a fret-slide note starts.
    static constexpr float slideStartDelay = 1.0f;

    /// Index 25 × string + fret: the note that many semitones above the open string.
    static const std::array<Audio::SoundNames, 150> fretSoundNames;
    /// The same notes as shown on screen, "#" for a sharp ("F#4").
    static const std::array<std::string_view, 150> fretSoundNamesStrings;
    /// 0 to 11 the fast slides, 12 to 23 the slow ones.
    static const std::array<Audio::SoundNames, 24> slideSoundNames;

    /// The notes there are recordings of, as MIDI notes (B1 to G6: all that the tunings and capo reach).
    static constexpr int LowestNote = 35;
    static constexpr int HighestNote = 91;

    /// What a string sounds at a fret on a guitar in some tuning, with a capo.
    struct FretSound {
        /// The recording that plays, at its own pitch.
        Audio::SoundNames sound = Audio::SoundNames::Null;
        /// The note that sounds.
        int midiNote = 0;
        /// Its name as shown on screen, "#" for a sharp ("F#4").
        std::string label;
    };
    /// The one mapping from a place on the neck to a sound: a string sounds its tuning's open note plus
    /// the fret, and a fret below the capo sounds the string open at the capo. Nothing outside the table
    /// (looked up by the flat index, as the tables are) or for a note no recording reaches.
    static std::optional<FretSound> SoundAt(const FretTouchResult& fretTouchResult, const Tuning& tuning, int capo);
    /// SoundAt for the guitar set up now.
    static std::optional<FretSound> SoundNowAt(const FretTouchResult& fretTouchResult);
    /// The scientific name of a MIDI note, "#" for a sharp (40 is "E2").
    static std::string NoteLabel(int midiNote);

    /// The note at the result's string and fret for the guitar set up now; `Null` outside the table.
    static Audio::SoundNames GetFretSoundName(const FretTouchResult& fretTouchResult);
    /// The note's label for the guitar set up now; none outside the table.
    static std::optional<std::string> GetFretSoundNameString(const FretTouchResult& fretTouchResult);
    /// A random fast slide for a speed above 20, else a random slow one.
    static Audio::SoundNames GetSlideSoundName(float speed);

private:
    static std::optional<std::size_t> Index(const FretTouchResult& fretTouchResult);
};

} // namespace Quorvel::Guitar
