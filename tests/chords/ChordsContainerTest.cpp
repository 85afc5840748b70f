/*
 * Writes chord definition files into a test data directory, loads them through ChordsContainer and
 * checks both the records and the logged messages. Faults in a single chord cost at most that
 * chord, while a broken document, a wrong root or a missing list yields no container at all. Write
 * must run before the load, since the loader reads what is on disk at that moment.
 */
#include "chords/ChordsContainer.h"

#include "chords/ChordDefsFile.h"
#include "platform/io/Resources.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace ChordsContainerTest {
namespace {

using Platform::LogLevel;
using Quorvel::Guitar::ChordsContainer;

class ChordsContainerTest : public TestSupport::EngineFixture {
protected:
    // Resources are pointed at the directory Write fills, so the loader finds the test's file and
    // no other definitions.
    ChordsContainerTest() { Platform::Resources::Get().SetRoots({dataDir.Path()}); }

    // A later call has to replace the earlier file, since the rejection test writes several texts
    // in turn to the same place.
    void Write(const std::string& text) { TestSupport::WriteChordDefs(dataDir.Path(), text); }
};

TEST_F(ChordsContainerTest, ReadsEveryChordWithItsRawTextsInFileOrder)
{
    Write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
          "<ChordsCollection>\n"
          "  <!-- comments and unknown children are no chords -->\n"
          "  <ChordXmlDataArray>\n"
          "    <ChordXmlData>\n"
          "      <keynote>C</keynote><name /><fretPositions>x 3 2 0 1 0</fretPositions>\n"
          "      <derivation>1</derivation><fingersPositions>0 3 2 0 1 0</fingersPositions>\n"
          "    </ChordXmlData>\n"
          "    <ChordXmlData>\n"
          "      <keynote>F#</keynote><name>m7b5</name><fretPositions>2 x 2  2 1 x</fretPositions>\n"
          "      <derivation> 3 </derivation><fingersPositions>x</fingersPositions>\n"
          "    </ChordXmlData>\n"
          "    <ChordXmlData><keynote>A</keynote><fretPositions>x 0 2 2 1 0</fretPositions>"
          "<derivation>1</derivation></ChordXmlData>\n"
          "  </ChordXmlDataArray>\n"
          "</ChordsCollection>\n");

    const auto container = ChordsContainer::LoadChordFromXml();

    ASSERT_TRUE(container.has_value());
    const auto& chords = container->chordXmlDataArray;
    ASSERT_EQ(chords.size(), 3u);
    EXPECT_EQ(chords[0].keynote, "C");
    EXPECT_EQ(chords[0].name, "");
    EXPECT_EQ(chords[0].fretPositions, "x 3 2 0 1 0");
    EXPECT_EQ(chords[0].derivation, 1);
    EXPECT_EQ(chords[0].fingersPositions, "0 3 2 0 1 0");
    EXPECT_EQ(chords[1].keynote, "F#");
    EXPECT_EQ(chords[1].name, "m7b5");
    // The doubled space survives because the loader hands the fret text on unparsed. Judging it is
    // left to Chord, which reads a text of seven pieces as six open strings.
    EXPECT_EQ(chords[1].fretPositions, "2 x 2  2 1 x");
    // The derivation, unlike the fret text, is converted while loading, and the spaces around the
    // 3 in the file are tolerated.
    EXPECT_EQ(chords[1].derivation, 3);
    EXPECT_EQ(chords[1].fingersPositions, "x");
    // Missing name and finger texts read as empty.
    EXPECT_EQ(chords[2].name, "");
    EXPECT_EQ(chords[2].fingersPositions, "");
    // The third chord has no name and no finger text, yet nothing is logged. Those two are
    // optional, unlike the fret positions and the derivation.
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

// Missing fret positions are reported but do not cost the chord its place: the record stays with
// an empty text, which Chord later reads as six open strings.
TEST_F(ChordsContainerTest, KeepsAChordWithoutFretPositionsAndSaysSo)
{
    Write("<ChordsCollection><ChordXmlDataArray>"
          "<ChordXmlData><keynote>D</keynote><name>m</name><derivation>1</derivation></ChordXmlData>"
          "</ChordXmlDataArray></ChordsCollection>");

    const auto container = ChordsContainer::LoadChordFromXml();

    ASSERT_TRUE(container.has_value());
    ASSERT_EQ(container->chordXmlDataArray.size(), 1u);
    EXPECT_EQ(container->chordXmlDataArray[0].fretPositions, "");
    // The message gives the chord's index, counted from 0, and its keynote and name run together,
    // here D and m.
    EXPECT_EQ(log.Count(LogLevel::Error, "Chord definitions: chord 0 (Dm) has no fretPositions"), 1);
}

// The element's name alone decides. The Chord item has a keynote and a valid derivation but is
// still passed over, and the proper item after it is read as usual.
TEST_F(ChordsContainerTest, SkipsAnUnknownItemElementWithAWarning)
{
    Write("<ChordsCollection><ChordXmlDataArray>"
          "<Chord><keynote>E</keynote><derivation>1</derivation></Chord>"
          "<ChordXmlData><keynote>E</keynote><name /><fretPositions>0 2 2 1 0 0</fretPositions>"
          "<derivation>1</derivation></ChordXmlData>"
          "</ChordXmlDataArray></ChordsCollection>");

    const auto container = ChordsContainer::LoadChordFromXml();

    ASSERT_TRUE(container.has_value());
    ASSERT_EQ(container->chordXmlDataArray.size(), 1u);
    EXPECT_EQ(container->chordXmlDataArray[0].fretPositions, "0 2 2 1 0 0");
    EXPECT_EQ(log.Count(LogLevel::Warning, "Chord definitions: unknown element ignored: Chord"), 1);
}

TEST_F(ChordsContainerTest, RejectsAFileThatIsNotTheDefinitionsFormWithOneError)
{
    struct Case {
        const char* name;
        std::string text;
        std::string error; // the whole line, or its start for the parser's own reason
    };
    const std::string chord = "<ChordXmlData><keynote>C</keynote><name /><fretPositions>x 3 2 0 1 0</fretPositions>";
    // The three cases fail at successive stages: the first does not parse, since the list is still
    // open when the root closes; the second parses but has the wrong root; the third has the right
    // root but no list, and a chord placed directly under the root does not make up for it.
    const Case cases[] = {
        {"broken XML", "<ChordsCollection><ChordXmlDataArray></ChordsCollection>",
         "Chord definitions unreadable: Start-end tags mismatch"},
        {"another root", "<StrummingCollection><ChordXmlDataArray /></StrummingCollection>",
         "Chord definitions unreadable: root element is StrummingCollection, not ChordsCollection"},
        {"no chord list", "<ChordsCollection><ChordXmlData /></ChordsCollection>",
         "Chord definitions unreadable: no ChordXmlDataArray"},
    };
    for (const Case& c : cases) {
        // Without clearing, the error from the case before would be counted again and the check
        // for exactly one would fail.
        log.Clear();
        Write(c.text);
        EXPECT_FALSE(ChordsContainer::LoadChordFromXml().has_value()) << c.name;
        // This has to be an ASSERT, because taking the last entry of an empty log below would be
        // undefined behaviour.
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.name;
        // The parser's reason ends with its line and column.
        const std::string& line = log.Entries().back().message;
        EXPECT_TRUE(line.starts_with(c.error)) << c.name << ": " << line;
    }
}

TEST_F(ChordsContainerTest, AChordWithoutAVariantIsLeftOutAndTheRestStays)
{
    // The string stops before the closing tag so that each use can add its own derivation. The
    // file then holds three chords alike but for that: none, "one" and 2.
    const std::string chord = "<ChordXmlData><keynote>C</keynote><name /><fretPositions>x 3 2 0 1 0</fretPositions>";
    Write("<ChordsCollection><ChordXmlDataArray>" + chord + "</ChordXmlData>" + chord +
          "<derivation>one</derivation></ChordXmlData>" + chord +
          "<derivation>2</derivation></ChordXmlData></ChordXmlDataArray></ChordsCollection>");

    const auto container = ChordsContainer::LoadChordFromXml();

    ASSERT_TRUE(container.has_value());
    ASSERT_EQ(container->chordXmlDataArray.size(), 1u);
    // The value 2 shows that the third chord is the one kept, as the other fields are the same in
    // all three.
    EXPECT_EQ(container->chordXmlDataArray[0].derivation, 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "Chord definitions: chord 0 has no integer derivation; left out"), 1);
    // The index counts positions in the file, not chords kept so far: the second chord is reported
    // as 1 although the first was left out.
    EXPECT_EQ(log.Count(LogLevel::Error, "Chord definitions: chord 1 has no integer derivation; left out"), 1);
}

// Nothing is written here, so the directory has no definitions. The caller gets an empty optional,
// not a container with no chords, and the error names the resource path without a file extension.
TEST_F(ChordsContainerTest, AMissingFileIsAnError)
{
    EXPECT_FALSE(ChordsContainer::LoadChordFromXml().has_value());
    EXPECT_EQ(log.Count(LogLevel::Error, "Chord definitions not found: Xml/ChordDefs"), 1);
}

} // namespace
} // namespace ChordsContainerTest
