#pragma once

#include "chords/ChordXmlData.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Quorvel::Guitar {

/// A library chord: key note, name, variant and one fret position per string, sixth string first (string
/// i of the guitar takes position 5 - i).
class Chord {
public:
    /// Fret position of a string played open.
    static constexpr std::int32_t EMPTY_STRING = 0;
    /// Fret position of a string that is not played.
    static constexpr std::int32_t INACTIVE_STRING = -1;
    /// Fret position that could not be read; also marks a first fret that is not computed yet.
    static constexpr std::int32_t PARSE_ERROR = -10;

    static constexpr std::size_t STRINGS_COUNT = 6;
    using Positions = std::array<std::int32_t, STRINGS_COUNT>;

    /// A placeholder: six open strings, variant 1, no key note or name.
    Chord() = default;
    /// Reads the fret text of the definition; unreadable positions become PARSE_ERROR with an error in the
    /// log, and a text that is not six space-separated tokens gives six open strings.
    explicit Chord(const ChordXmlData& xmlData);

    const std::string& Keynote() const { return keynote; }
    const std::string& Name() const { return name; }
    /// Index 0 is the sixth (lowest) string, index 5 the first.
    const Positions& FretPositions() const { return fretPositions; }
    /// Always six zeros: the definitions' finger text is not read.
    const Positions& FingersPositions() const { return fingersPositions; }
    std::int32_t Derivation() const { return derivation; }

    /// Key note followed by the name ("Am", "C"): the caption of a chord button.
    std::string FullName() const;
    /// Key note, ";", name, ";", derivation ("A;m;1"): the chord's key in the library and the store.
    std::string Id() const;
    /// The lowest fret any string is played at (0 with an open string; 23 when every string is muted).
    std::int32_t FirstFretIndex() const;

private:
    std::string keynote;
    std::string name;
    Positions fretPositions{};
    Positions fingersPositions{};
    std::int32_t derivation = 1;
    // A cache filled by the first FirstFretIndex call.
    mutable std::int32_t firstFretIndex = PARSE_ERROR;
};

} // namespace Quorvel::Guitar
