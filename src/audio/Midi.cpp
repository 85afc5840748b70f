/*
 * Splits a key number by 12: the remainder picks the pitch class, the quotient is the number
 * appended.
 */
#include "audio/Midi.h"

#include <array>
#include <string_view>

namespace Quorvel::Guitar {

std::string Midi::getKeyType(int note)
{
    static constexpr std::array<std::string_view, 12> PitchClasses{"C",  "Ch", "D",  "Dh", "E",  "F",
                                                                   "Fh", "G",  "Gh", "A",  "Ah", "B"};
    if (note < 0 || note > 127) {
        return "fail";
    }
    // 61 gives 61 % 12 = 1 and 61 / 12 = 5, so "Ch5".
    return std::string(PitchClasses[static_cast<std::size_t>(note % 12)]) + std::to_string(note / 12);
}

} // namespace Quorvel::Guitar
