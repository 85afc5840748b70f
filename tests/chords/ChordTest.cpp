/*
 * Turns ChordXmlData records into Chord objects and checks what each Chord derives from them: its
 * id and full name, the six fret numbers parsed from text, and the lowest played fret. Data builds
 * the record, and table loops construct a fresh Chord for each case. The parsing test also counts
 * log entries, so it clears the shared log before constructing each Chord. A default-constructed
 * Chord is checked apart, without a record.
 */
#include "chords/Chord.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace ChordTest {
namespace {

using Platform::LogLevel;
using Quorvel::Guitar::Chord;
using Quorvel::Guitar::ChordXmlData;

// Parsing errors are told apart by these texts: the first for a whole number outside the fret
// range, the second for a piece that yields no int. Rewording either message in the parser breaks
// the counts below.
constexpr const char* OutOfRange = "Error in parsing string to int in ChordXmlData (fretPositions)";
constexpr const char* NotAFret = "Error in parsing xmlData (fretPositions)";

ChordXmlData Data(std::string keynote, std::string name, std::string frets, int derivation = 1)
{
    ChordXmlData data;
    data.keynote = std::move(keynote);
    data.name = std::move(name);
    data.fretPositions = std::move(frets);
    data.derivation = derivation;
    // The finger text holds non-zero numbers, so the six zeros expected from FingersPositions show
    // that this text does not reach it.
    data.fingersPositions = "0 3 2 0 1 0";
    return data;
}

using ChordTest = TestSupport::EngineFixture;

TEST_F(ChordTest, NamesItselfByKeyNoteNameAndDerivation)
{
    struct Case {
        const char* keynote;
        const char* name;
        int derivation;
        const char* id;
        const char* fullName;
    };
    // The id joins keynote, name and derivation with semicolons, and an empty name keeps its
    // place, as in "C;;1". The full name leaves the derivation out, so variants of one chord share
    // it.
    const Case cases[] = {
        {"C", "", 1, "C;;1", "C"},
        {"A", "m", 1, "A;m;1", "Am"},
        {"F#", "m7b5", 2, "F#;m7b5;2", "F#m7b5"},
        {"G", "7", 12, "G;7;12", "G7"},
    };
    for (const Case& c : cases) {
        const Chord chord(Data(c.keynote, c.name, "0 0 0 0 0 0", c.derivation));
        EXPECT_EQ(chord.Id(), c.id);
        EXPECT_EQ(chord.FullName(), c.fullName);
        EXPECT_EQ(chord.Keynote(), c.keynote);
        EXPECT_EQ(chord.Name(), c.name);
        EXPECT_EQ(chord.Derivation(), c.derivation);
    }
}

TEST_F(ChordTest, ReadsTheFretTextSixthStringFirstAndLogsEachUnreadablePosition)
{
    struct Case {
        const char* text;
        Chord::Positions frets;
        int outOfRangeErrors;
        int notAFretErrors;
    };
    // Frets 0 to 24 are accepted, x or X gives -1 for a muted string, and -10 marks a position
    // that could not be read. The text splits at single spaces, so a doubled or trailing space
    // adds an empty seventh piece and the whole text is dropped. 99999999999 does not fit an int,
    // so it counts as unreadable and not as out of range.
    const Case cases[] = {
        {"x 3 2 0 1 0", {-1, 3, 2, 0, 1, 0}, 0, 0},
        {"X X 0 2 3 2", {-1, -1, 0, 2, 3, 2}, 0, 0},
        {"0 24 +5 7 7 5", {0, 24, 5, 7, 7, 5}, 0, 0},
        // A number that is not a fret is out of range, whatever its sign.
        {"-1 3 2 0 1 0", {-10, 3, 2, 0, 1, 0}, 1, 0},
        {"25 3 2 0 1 0", {-10, 3, 2, 0, 1, 0}, 1, 0},
        {"x 3 2 0 1 -10", {-1, 3, 2, 0, 1, -10}, 1, 0},
        {"o 3 2 0 1 y", {-10, 3, 2, 0, 1, -10}, 0, 2},
        {"x 3 2 0 1 1.5", {-1, 3, 2, 0, 1, -10}, 0, 1},
        {"x 3 2 0 1 99999999999", {-1, 3, 2, 0, 1, -10}, 0, 1},
        {"xx 3 2 0 1 0", {-10, 3, 2, 0, 1, 0}, 0, 1},
        // Any white space but the separating space is allowed around a number.
        {"x 3\t 2 0 1 0\n", {-1, 3, 2, 0, 1, 0}, 0, 0},
        // Not six pieces: six open strings, silently.
        {"x 3 2  0 1 0", {0, 0, 0, 0, 0, 0}, 0, 0},
        {"x 3 2 0 1 0 ", {0, 0, 0, 0, 0, 0}, 0, 0},
        {"x 3 2 0 1", {0, 0, 0, 0, 0, 0}, 0, 0},
        {"", {0, 0, 0, 0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        log.Clear();
        const Chord chord(Data("C", "", c.text));
        EXPECT_EQ(chord.FretPositions(), c.frets) << '"' << c.text << '"';
        EXPECT_EQ(log.Count(LogLevel::Error, OutOfRange), c.outOfRangeErrors) << '"' << c.text << '"';
        EXPECT_EQ(log.Count(LogLevel::Error, NotAFret), c.notAFretErrors) << '"' << c.text << '"';
        // The total must equal the two counts, so an extra message of another kind or level fails
        // the case too.
        EXPECT_EQ(log.Entries().size(), static_cast<std::size_t>(c.outOfRangeErrors + c.notAFretErrors));
        EXPECT_EQ(chord.FingersPositions(), (Chord::Positions{0, 0, 0, 0, 0, 0}));
    }
}

TEST_F(ChordTest, FirstFretIndexIsTheLowestPlayedFret)
{
    struct Case {
        const char* text;
        int firstFret;
    };
    // Negative positions are passed over: "-1 x 3 y 4 x" parses to -10, -1, 3, -10, 4, -1 and
    // gives 3. An open string counts as played and gives 0. The result is never above 23 here,
    // which is what six muted strings and a lone fret 24 both give.
    const Case cases[] = {
        {"x 3 2 0 1 0", 0},   {"5 7 7 6 5 5", 5},  {"x x 7 9 10 9", 7},  {"x x x x x x", 23},
        {"x 24 x x x x", 23}, {"-1 x 3 y 4 x", 3}, {"x 12 x x x x", 12},
    };
    for (const Case& c : cases) {
        const Chord chord(Data("A", "", c.text));
        EXPECT_EQ(chord.FirstFretIndex(), c.firstFret) << c.text;
        // Asking twice must not change the answer, so the getter may not leave behind state that
        // alters a later call.
        EXPECT_EQ(chord.FirstFretIndex(), c.firstFret) << c.text << " (again)";
    }
}

TEST_F(ChordTest, APlaceholderHasSixOpenStringsAndVariantOne)
{
    // Both texts are empty, so the id is just the separators and the default derivation. The
    // strings are open and not muted, which makes the first fret 0.
    const Chord placeholder;
    EXPECT_EQ(placeholder.FretPositions(), (Chord::Positions{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(placeholder.FingersPositions(), (Chord::Positions{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(placeholder.Derivation(), 1);
    EXPECT_EQ(placeholder.Id(), ";;1");
    EXPECT_EQ(placeholder.FirstFretIndex(), 0);
}

} // namespace
} // namespace ChordTest
