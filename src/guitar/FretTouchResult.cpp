/*
 * Formats a note position as text with both indices as plain numbers.
 */
#include "guitar/FretTouchResult.h"

namespace Quorvel::Guitar {

std::string FretTouchResult::ToString() const
{
    return "stringIndex: " + std::to_string(StringIndex) + ", fretIndex: " + std::to_string(FretIndex);
}

} // namespace Quorvel::Guitar
