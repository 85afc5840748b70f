/*
 * Splits a MIDI key into pitch class and octave to build its name.
 */
#include "NoteNames.h"

#include <array>

namespace Quorvel::Tools {

std::string SoundNameOfMidiKey(int key)
{
    static constexpr std::array<const char*, 12> pitchClasses{"C",  "Ch", "D",  "Dh", "E",  "F",
                                                              "Fh", "G",  "Gh", "A",  "Ah", "B"};
    // Key 60 gives "C4"; keys 0 to 11 fall in octave -1.
    return std::string(pitchClasses[static_cast<std::size_t>(key % 12)]) + std::to_string(key / 12 - 1);
}

} // namespace Quorvel::Tools
