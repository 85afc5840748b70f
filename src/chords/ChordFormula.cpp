/*
 * Holds the fixed table of chord names with the tones each must and may sound, and converts
 * between key note names and pitch classes. Tones builds the rows and folds each semitone into the
 * octave, so the 14 of "9" is stored as bit 2 and its required set is bits 0, 2, 4 and 10. Lookups
 * compare the exact text, and the rows and names they hand out live for the whole run.
 */
#include "chords/ChordFormula.h"

#include <algorithm>
#include <array>

namespace Quorvel::Guitar {

namespace {

using F = ChordFormula;

// The root, the third (or the sus tone), the seventh and the named extension must sound; an unaltered
// fifth and the extensions below the named one may. An 11 leaves its third free, as players voice it.
constexpr std::array<ChordFormula, 29> Formulas = {{
    {"", F::Tones({0, 4}), F::Tones({7})},
    {"m", F::Tones({0, 3}), F::Tones({7})},
    {"7", F::Tones({0, 4, 10}), F::Tones({7})},
    {"m7", F::Tones({0, 3, 10}), F::Tones({7})},
    {"maj7", F::Tones({0, 4, 11}), F::Tones({7})},
    {"6", F::Tones({0, 4, 9}), F::Tones({7})},
    {"m6", F::Tones({0, 3, 9}), F::Tones({7})},
    {"9", F::Tones({0, 4, 10, 14}), F::Tones({7})},
    {"add9", F::Tones({0, 4, 14}), F::Tones({7})},
    {"sus2", F::Tones({0, 2}), F::Tones({7})},
    {"sus4", F::Tones({0, 5}), F::Tones({7})},
    {"7sus4", F::Tones({0, 5, 10}), F::Tones({7})},
    {"dim", F::Tones({0, 3, 6}), 0},
    {"dim7", F::Tones({0, 3, 6, 9}), 0},
    {"aug", F::Tones({0, 4, 8}), 0},
    {"m7b5", F::Tones({0, 3, 6, 10}), 0},
    {"5", F::Tones({0, 7}), 0},
    {"6/9", F::Tones({0, 4, 9, 14}), F::Tones({7})},
    {"m9", F::Tones({0, 3, 10, 14}), F::Tones({7})},
    {"maj9", F::Tones({0, 4, 11, 14}), F::Tones({7})},
    {"11", F::Tones({0, 10, 17}), F::Tones({4, 7, 14})},
    {"m11", F::Tones({0, 3, 10, 17}), F::Tones({7, 14})},
    {"13", F::Tones({0, 4, 10, 21}), F::Tones({7, 14, 17})},
    {"7b9", F::Tones({0, 4, 10, 13}), F::Tones({7})},
    {"7#9", F::Tones({0, 4, 10, 15}), F::Tones({7})},
    {"9sus4", F::Tones({0, 5, 10, 14}), F::Tones({7})},
    {"mmaj7", F::Tones({0, 3, 11}), F::Tones({7})},
    {"7#5", F::Tones({0, 4, 8, 10}), 0},
    {"7b5", F::Tones({0, 4, 6, 10}), 0},
}};

// The index is the pitch class, and both conversions below rely on it, so the order must stay
// chromatic from C.
constexpr std::array<std::string_view, 12> KeyNotes = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

} // namespace

std::span<const ChordFormula> ChordFormula::All() { return Formulas; }

const ChordFormula* ChordFormula::Find(std::string_view name)
{
    // The empty name is a real key here: it finds the major row, so it must not be taken for a
    // missing name. Case counts, as "m7" and "M7" are different texts.
    const auto row = std::find_if(Formulas.begin(), Formulas.end(), [&](const F& f) { return f.name == name; });
    return row == Formulas.end() ? nullptr : &*row;
}

std::optional<int> ChordFormula::PitchClassOf(std::string_view keyNote)
{
    const auto note = std::find(KeyNotes.begin(), KeyNotes.end(), keyNote);
    if (note == KeyNotes.end()) {
        return std::nullopt;
    }
    // The distance from the start is the pitch class: "F#" stands at 6.
    return static_cast<int>(note - KeyNotes.begin());
}

std::string_view ChordFormula::KeyNoteOf(int pitchClass)
{
    // The remainder of a negative number is negative in C++, so 12 is added and the remainder
    // taken again: -1 gives 11, "B", and 14 gives 2, "D". Any transposed value can therefore be
    // passed without folding it first.
    return KeyNotes[static_cast<std::size_t>(((pitchClass % 12) + 12) % 12)];
}

} // namespace Quorvel::Guitar
