#pragma once

#include "audio/AudioNames.h"
#include "guitar/FretTouchResult.h"

#include <array>
#include <optional>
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

    /// The note at the result's string and fret; `Null` outside the table.
    static Audio::SoundNames GetFretSoundName(const FretTouchResult& fretTouchResult);
    /// The note's label; none outside the table.
    static std::optional<std::string_view> GetFretSoundNameString(const FretTouchResult& fretTouchResult);
    /// A random fast slide for a speed above 20, else a random slow one.
    static Audio::SoundNames GetSlideSoundName(float speed);

private:
    static std::optional<std::size_t> Index(const FretTouchResult& fretTouchResult);
};

} // namespace Quorvel::Guitar
