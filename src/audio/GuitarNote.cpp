#include "audio/GuitarNote.h"

#include <string>

namespace Quorvel::Guitar {

std::optional<int> MidiNoteOf(Audio::SoundNames sound)
{
    // Names are a letter, "h" for a sharp, and the octave: "A2", "Ch3".
    static constexpr int PitchClasses[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    const std::string name = Audio::ToString(sound);
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        return std::nullopt;
    }
    std::size_t at = 1;
    int pitchClass = PitchClasses[name[0] - 'A'];
    if (name[at] == 'h') {
        ++pitchClass;
        ++at;
    }
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') {
        return std::nullopt;
    }
    return 12 * (name[at] - '0' + 1) + pitchClass;
}

} // namespace Quorvel::Guitar
