/*
 * Maps a place on the neck to a recording, a MIDI note and a label. Index flattens string and fret
 * into one number, and SoundAt splits it again, applies tuning and capo, and finds the recording
 * by its name. SoundNowAt does this for the current guitar setup, and both fret getters go through
 * it. In this lookup fretSoundNames gives only its size as the bound, so the notes come from the
 * tuning and not from the table's entries. Slide noises are drawn at random from their own table.
 */
#include "audio/GuitarSounds.h"

#include "guitar/GuitarSetup.h"
#include "platform/core/Engine.h"

#include <algorithm>
namespace Quorvel::Guitar {

namespace {
using S = Audio::SoundNames;
constexpr float FastSlideSpeed = 20.0f;
} // namespace

// Six rows of 25 rising semitones, one row per string, starting at its open note. Index 53 is
// string 2, fret 3: Ah3. The length of 150 is also the limit that Index checks against.
const std::array<Audio::SoundNames, 150> GuitarSounds::fretSoundNames{
    // string 0
    S::E4,
    S::F4,
    S::Fh4,
    S::G4,
    S::Gh4,
    S::A4,
    S::Ah4,
    S::B4,
    S::C5,
    S::Ch5,
    S::D5,
    S::Dh5,
    S::E5,
    S::F5,
    S::Fh5,
    S::G5,
    S::Gh5,
    S::A5,
    S::Ah5,
    S::B5,
    S::C6,
    S::Ch6,
    S::D6,
    S::Dh6,
    S::E6,
    // string 1
    S::B3,
    S::C4,
    S::Ch4,
    S::D4,
    S::Dh4,
    S::E4,
    S::F4,
    S::Fh4,
    S::G4,
    S::Gh4,
    S::A4,
    S::Ah4,
    S::B4,
    S::C5,
    S::Ch5,
    S::D5,
    S::Dh5,
    S::E5,
    S::F5,
    S::Fh5,
    S::G5,
    S::Gh5,
    S::A5,
    S::Ah5,
    S::B5,
    // string 2
    S::G3,
    S::Gh3,
    S::A3,
    S::Ah3,
    S::B3,
    S::C4,
    S::Ch4,
    S::D4,
    S::Dh4,
    S::E4,
    S::F4,
    S::Fh4,
    S::G4,
    S::Gh4,
    S::A4,
    S::Ah4,
    S::B4,
    S::C5,
    S::Ch5,
    S::D5,
    S::Dh5,
    S::E5,
    S::F5,
    S::Fh5,
    S::G5,
    // string 3
    S::D3,
    S::Dh3,
    S::E3,
    S::F3,
    S::Fh3,
    S::G3,
    S::Gh3,
    S::A3,
    S::Ah3,
    S::B3,
    S::C4,
    S::Ch4,
    S::D4,
    S::Dh4,
    S::E4,
    S::F4,
    S::Fh4,
    S::G4,
    S::Gh4,
    S::A4,
    S::Ah4,
    S::B4,
    S::C5,
    S::Ch5,
    S::D5,
    // string 4
    S::A2,
    S::Ah2,
    S::B2,
    S::C3,
    S::Ch3,
    S::D3,
    S::Dh3,
    S::E3,
    S::F3,
    S::Fh3,
    S::G3,
    S::Gh3,
    S::A3,
    S::Ah3,
    S::B3,
    S::C4,
    S::Ch4,
    S::D4,
    S::Dh4,
    S::E4,
    S::F4,
    S::Fh4,
    S::G4,
    S::Gh4,
    S::A4,
    // string 5
    S::E2,
    S::F2,
    S::Fh2,
    S::G2,
    S::Gh2,
    S::A2,
    S::Ah2,
    S::B2,
    S::C3,
    S::Ch3,
    S::D3,
    S::Dh3,
    S::E3,
    S::F3,
    S::Fh3,
    S::G3,
    S::Gh3,
    S::A3,
    S::Ah3,
    S::B3,
    S::C4,
    S::Ch4,
    S::D4,
    S::Dh4,
    S::E4,
};

// Must match fretSoundNames entry for entry. The lines here hold 15 names and do not follow the
// strings: string 1 starts at index 25, the first "B3" on the second line.
const std::array<std::string_view, 150> GuitarSounds::fretSoundNamesStrings{
    "E4", "F4",  "F#4", "G4",  "G#4", "A4",  "A#4", "B4",  "C5",  "C#5", "D5",  "D#5", "E5",  "F5",  "F#5",
    "G5", "G#5", "A5",  "A#5", "B5",  "C6",  "C#6", "D6",  "D#6", "E6",  "B3",  "C4",  "C#4", "D4",  "D#4",
    "E4", "F4",  "F#4", "G4",  "G#4", "A4",  "A#4", "B4",  "C5",  "C#5", "D5",  "D#5", "E5",  "F5",  "F#5",
    "G5", "G#5", "A5",  "A#5", "B5",  "G3",  "G#3", "A3",  "A#3", "B3",  "C4",  "C#4", "D4",  "D#4", "E4",
    "F4", "F#4", "G4",  "G#4", "A4",  "A#4", "B4",  "C5",  "C#5", "D5",  "D#5", "E5",  "F5",  "F#5", "G5",
    "D3", "D#3", "E3",  "F3",  "F#3", "G3",  "G#3", "A3",  "A#3", "B3",  "C4",  "C#4", "D4",  "D#4", "E4",
    "F4", "F#4", "G4",  "G#4", "A4",  "A#4", "B4",  "C5",  "C#5", "D5",  "A2",  "A#2", "B2",  "C3",  "C#3",
    "D3", "D#3", "E3",  "F3",  "F#3", "G3",  "G#3", "A3",  "A#3", "B3",  "C4",  "C#4", "D4",  "D#4", "E4",
    "F4", "F#4", "G4",  "G#4", "A4",  "E2",  "F2",  "F#2", "G2",  "G#2", "A2",  "A#2", "B2",  "C3",  "C#3",
    "D3", "D#3", "E3",  "F3",  "F#3", "G3",  "G#3", "A3",  "A#3", "B3",  "C4",  "C#4", "D4",  "D#4", "E4",
};

// The order inside each half is free, but fast noises must fill the first twelve places and slow
// ones the last twelve, because GetSlideSoundName picks by position.
const std::array<Audio::SoundNames, 24> GuitarSounds::slideSoundNames{
    S::SlideFast1, S::SlideFast10, S::SlideFast11, S::SlideFast12, S::SlideFast2, S::SlideFast3,
    S::SlideFast4, S::SlideFast5,  S::SlideFast6,  S::SlideFast7,  S::SlideFast8, S::SlideFast9,
    S::SlideSlow1, S::SlideSlow10, S::SlideSlow11, S::SlideSlow12, S::SlideSlow2, S::SlideSlow3,
    S::SlideSlow4, S::SlideSlow5,  S::SlideSlow6,  S::SlideSlow7,  S::SlideSlow8, S::SlideSlow9,
};

std::optional<std::size_t> GuitarSounds::Index(const FretTouchResult& fretTouchResult)
{
    // Only the flat index is checked: a fret past 24 reads on into the next string's row.
    const long long index = static_cast<long long>(fretTouchResult.FretIndex) +
        FRETS_PER_STRING * static_cast<long long>(fretTouchResult.StringIndex);
    // String 0 with fret -1 gives -1 and string 5 with fret 25 gives 150, so both are refused.
    // String 1 with fret -1 gives 24 and passes, as string 0, fret 24. The sum is made in long
    // long so that large inputs cannot overflow an int.
    if (index < 0 || index >= static_cast<long long>(fretSoundNames.size())) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(index);
}

std::string GuitarSounds::NoteLabel(int midiNote)
{
    static constexpr std::array<std::string_view, 12> Names{"C",  "C#", "D",  "D#", "E",  "F",
                                                            "F#", "G",  "G#", "A",  "A#", "B"};
    // For 66 the remainder 6 gives "F#" and 66 / 12 - 1 gives 4, so "F#4". The note must not be
    // negative, as its remainder would index outside the names.
    return std::string(Names[static_cast<std::size_t>(midiNote % 12)]) + std::to_string(midiNote / 12 - 1);
}

std::optional<GuitarSounds::FretSound> GuitarSounds::SoundAt(const FretTouchResult& fretTouchResult,
                                                             const Tuning& tuning, int capo)
{
    const auto index = Index(fretTouchResult);
    if (!index) {
        return std::nullopt;
    }
    // String and fret are taken back out of the flat index and not from the touch, so string 1,
    // fret 26 becomes index 51 and is treated as string 2, fret 1.
    const auto string = *index / FRETS_PER_STRING;
    // Frets are counted from the nut even with a capo: with the capo at 3, fret 1 sounds as fret
    // 3, and fret 5 stays 5.
    const int fret = static_cast<int>(*index % FRETS_PER_STRING);
    // The tuning counts from the sixth string, the neck from the first.
    const int midiNote = tuning.NoteAt(Tuning::StringsCount - 1 - string, std::max(fret, capo));
    // Checked before the label is made, which also keeps negative notes away from NoteLabel.
    if (midiNote < LowestNote || midiNote > HighestNote) {
        return std::nullopt;
    }
    // The recordings are named as the label is, with "h" for a sharp.
    std::string name = NoteLabel(midiNote);
    // Turns "F#4" into "Fh4", the spelling that TryParse looks up.
    std::replace(name.begin(), name.end(), '#', 'h');
    FretSound sound;
    // A note inside the range still gives nothing if no sound goes by its name.
    if (!Audio::TryParse(name, sound.sound)) {
        return std::nullopt;
    }
    sound.midiNote = midiNote;
    // The label is made anew because the replacement above changed name in place.
    sound.label = NoteLabel(midiNote);
    return sound;
}

std::optional<GuitarSounds::FretSound> GuitarSounds::SoundNowAt(const FretTouchResult& fretTouchResult)
{
    // The setup is read on each call, so callers need not pass on a change of tuning or capo.
    const auto& setup = GuitarSetup::Current();
    return SoundAt(fretTouchResult, GuitarSetup::TuningOf(setup), GuitarSetup::Get(setup, GuitarSetup::Value::Capo));
}

Audio::SoundNames GuitarSounds::GetFretSoundName(const FretTouchResult& fretTouchResult)
{
    const auto sound = SoundNowAt(fretTouchResult);
    return sound ? sound->sound : S::Null;
}

std::optional<std::string> GuitarSounds::GetFretSoundNameString(const FretTouchResult& fretTouchResult)
{
    const auto sound = SoundNowAt(fretTouchResult);
    if (!sound) {
        return std::nullopt;
    }
    return sound->label;
}

Audio::SoundNames GuitarSounds::GetSlideSoundName(float speed)
{
    auto& rng = Platform::Engine::Get().Rng();
    // The upper bounds must be exclusive, giving 0 to 11 for fast and 12 to 23 for slow. A speed
    // of exactly 20 counts as slow.
    const int index = speed > FastSlideSpeed ? rng.Range(0, 12) : rng.Range(12, 24);
    return slideSoundNames[static_cast<std::size_t>(index)];
}

} // namespace Quorvel::Guitar
