/*
 * Turns a chord definition's fret text into six fret numbers and derives the chord's caption, key
 * and lowest fret. The constructor splits the text first and reads the pieces only when there are
 * six, each on its own, so a bad piece marks just its own string. The lowest fret is worked out on
 * first request and then kept, which holds because the positions never change after construction.
 */
#include "chords/Chord.h"

#include "app/Settings.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace Quorvel::Guitar {

namespace {

constexpr std::int32_t MaxFret = 24;
constexpr std::int32_t NoFretAbove = 23;

// Every single space separates two pieces, so two spaces in a row give an empty piece between them.
std::vector<std::string_view> SplitFretPositions(std::string_view text)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        // A trailing space also counts: "X 3 2 0 1 0 " gives seven pieces, the last one empty, and
        // the constructor then keeps its six zeros.
        const std::size_t space = text.find(' ', start);
        if (space == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, space - start));
        start = space + 1;
    }
}

std::int32_t ReadFretPosition(std::string_view piece)
{
    if (const auto number = Settings::ParseInt(piece)) {
        // A muted string is written only as X: "-1" ends as PARSE_ERROR, although INACTIVE_STRING
        // has that value.
        if (*number < 0 || *number > MaxFret) {
            Platform::Log::Error("Error in parsing string to int in ChordXmlData (fretPositions)");
            return Chord::PARSE_ERROR;
        }
        return *number;
    }
    if (piece == "X" || piece == "x") {
        return Chord::INACTIVE_STRING;
    }
    Platform::Log::Error("Error in parsing xmlData (fretPositions)");
    return Chord::PARSE_ERROR;
}

} // namespace

Chord::Chord(const ChordXmlData& xmlData) : keynote(xmlData.keynote), name(xmlData.name), derivation(xmlData.derivation)
{
    const auto pieces = SplitFretPositions(xmlData.fretPositions);
    if (pieces.size() != STRINGS_COUNT) {
        return;
    }
    for (std::size_t i = 0; i < STRINGS_COUNT; ++i) {
        fretPositions[i] = ReadFretPosition(pieces[i]);
    }
}

std::string Chord::FullName() const { return keynote + name; }

std::string Chord::Id() const { return keynote + ";" + name + ";" + std::to_string(derivation); }

std::int32_t Chord::FirstFretIndex() const
{
    if (firstFretIndex != PARSE_ERROR) {
        return firstFretIndex;
    }
    std::int32_t lowest = NoFretAbove;
    for (const std::int32_t fret : fretPositions) {
        // Muted (-1) and unreadable (-10) strings are negative and would win the minimum. "X 3 5 5
        // 5 3" gives 3.
        if (fret >= 0) {
            lowest = std::min(lowest, fret);
        }
    }
    firstFretIndex = lowest;
    return firstFretIndex;
}

} // namespace Quorvel::Guitar
