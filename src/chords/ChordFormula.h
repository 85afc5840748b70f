#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

namespace Quorvel::Guitar {

/// What a chord name asks of a voicing: the tones it must sound and those it may add, as sets of
/// semitones above the root (bit n is n semitones up, within the octave). One row per chord name; a new
/// name is a new row of the table in the source.
struct ChordFormula {
    using ToneSet = std::uint16_t;

    std::string_view name;
    ToneSet required = 0;
    ToneSet optional = 0;

    /// A set of the given semitones above the root, each taken within the octave.
    static constexpr ToneSet Tones(std::initializer_list<int> semitones)
    {
        ToneSet set = 0;
        for (const int semitone : semitones) {
            set = static_cast<ToneSet>(set | (1u << (semitone % 12)));
        }
        return set;
    }

    /// Every tone the chord may sound.
    ToneSet Allowed() const { return static_cast<ToneSet>(required | optional); }

    /// Every chord name, the library's own sixteen first, in the library's order.
    static std::span<const ChordFormula> All();
    /// The row of that chord name, or nothing for a name the table lacks.
    static const ChordFormula* Find(std::string_view name);
    /// The pitch class (0 for C, 11 for B) of a key note as the library writes it ("C", "F#", "A#").
    static std::optional<int> PitchClassOf(std::string_view keyNote);
    /// The library's name of a pitch class, sharps only ("C#", never "Db").
    static std::string_view KeyNoteOf(int pitchClass);
};

} // namespace Quorvel::Guitar
