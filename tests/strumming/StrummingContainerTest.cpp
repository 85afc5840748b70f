/*
 * Tests how a strumming definitions file is read from XML into raw patterns. A test writes its XML
 * text below the fixture's data directory, loads it back through the resource path, then checks
 * both the returned optional and the log. The two go together: a fault in the file's form gives no
 * container and one error, while a lesser fault, such as an unreadable id, still gives a container
 * and a warning. The text has to be written before the load, which reads what is on disk at that
 * moment.
 */
#include "strumming/StrummingContainer.h"

#include "platform/io/Resources.h"
#include "strumming/StrummingDefsFile.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace StrummingContainerTest {
namespace {

using Platform::LogLevel;
using Quorvel::Guitar::StrummingContainer;

// Names the resource without an extension; the helper behind Write creates the file as
// StrummingDefs.xml.
constexpr const char* DefsPath = "Xml/Strumming/StrummingDefs";

class StrummingContainerTest : public TestSupport::EngineFixture {
protected:
    // The base fixture is built first, so dataDir already exists here. Its path is the one root
    // given, so the lookup goes to the place Write fills.
    StrummingContainerTest() { Platform::Resources::Get().SetRoots({dataDir.Path()}); }

    // Opening the stream truncates an earlier file, so a test can call this once per case.
    void Write(const std::string& text) { TestSupport::WriteStrummingDefs(dataDir.Path(), text); }
};

TEST_F(StrummingContainerTest, ReadsEveryPatternWithItsRawNoteEventsInFileOrder)
{
    // The item element has three m's, its array two. The ids are out of order and one is negative,
    // the first pattern holds a double space and an empty event, and the last two have an empty
    // and an absent stringTiming.
    Write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
          "<StrummingCollection>\n"
          "  <StrummingXmlDataArray>\n"
          "    <StrummmingXmlData>\n"
          "      <id>9</id> <metrum>4</metrum>\n"
          "      <stringTiming><string>1 1 0 264 0 5</string><string>1  2</string><string /></stringTiming>\n"
          "    </StrummmingXmlData>\n"
          "    <StrummmingXmlData><id>-3</id><metrum>3</metrum><stringTiming /></StrummmingXmlData>\n"
          "    <StrummmingXmlData><id>1</id><metrum>2</metrum></StrummmingXmlData>\n"
          "  </StrummingXmlDataArray>\n"
          "</StrummingCollection>\n");

    const auto container = StrummingContainer::LoadStrummingFromXml(DefsPath);

    ASSERT_TRUE(container.has_value());
    const auto& patterns = container->strummingXmlDataArray;
    ASSERT_EQ(patterns.size(), 3u);
    EXPECT_EQ(patterns[0].id, 9);
    EXPECT_EQ(patterns[0].metrum, 4);
    // Events come through as raw text: the double space stays, and the empty element gives an
    // empty string instead of being dropped, so positions match the file.
    EXPECT_EQ(patterns[0].stringTiming, (std::vector<std::string>{"1 1 0 264 0 5", "1  2", ""}));
    EXPECT_EQ(patterns[1].id, -3);
    EXPECT_EQ(patterns[1].metrum, 3);
    EXPECT_TRUE(patterns[1].stringTiming.empty());
    EXPECT_EQ(patterns[2].metrum, 2);
    EXPECT_TRUE(patterns[2].stringTiming.empty());
    // The event "1  2" has too few numbers, yet nothing is logged: judging events is left to
    // StrummingModel.
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(StrummingContainerTest, SkipsAnItemElementSpelledWithTwoMsWithAWarning)
{
    // Both spellings stand side by side, to show that the unknown one is dropped alone and does
    // not make the load fail.
    Write("<StrummingCollection><StrummingXmlDataArray>"
          "<StrummingXmlData><id>0</id><metrum>4</metrum></StrummingXmlData>"
          "<StrummmingXmlData><id>1</id><metrum>4</metrum></StrummmingXmlData>"
          "</StrummingXmlDataArray></StrummingCollection>");

    const auto container = StrummingContainer::LoadStrummingFromXml(DefsPath);

    ASSERT_TRUE(container.has_value());
    ASSERT_EQ(container->strummingXmlDataArray.size(), 1u);
    EXPECT_EQ(container->strummingXmlDataArray[0].id, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Strumming definitions: unknown element ignored: StrummingXmlData"), 1);
}

TEST_F(StrummingContainerTest, RejectsAFileThatIsNotTheDefinitionsFormWithOneError)
{
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    // A valid pattern to put before a faulty one: it shows that one bad pattern rejects the whole
    // file, and it moves the index in the message away from 0.
    const std::string pattern0 = "<StrummmingXmlData><id>0</id><metrum>4</metrum></StrummmingXmlData>";
    const auto inArray = [](const std::string& items) {
        return "<StrummingCollection><StrummingXmlDataArray>" + items +
            "</StrummingXmlDataArray></StrummingCollection>";
    };
    // Columns count from 1. In the first case the two opening tags take 21 and 23 characters and
    // "</" two more, so the mismatched name begins at column 47. In the last case two measures of
    // 51 beats, at 0.6 s a beat, last 61.2 s.
    const Case cases[] = {
        {"broken XML", "<StrummingCollection><StrummingXmlDataArray></StrummingCollection>",
         "Strumming definitions unreadable: Start-end tags mismatch at line 1, column 47"},
        {"no element at all", "   ", "Strumming definitions unreadable: No document element found at line 1, column 4"},
        {"wrong root", "<ChordsCollection><StrummingXmlDataArray /></ChordsCollection>",
         "Strumming definitions unreadable: root element is ChordsCollection, not StrummingCollection"},
        {"no pattern list", "<StrummingCollection><StrummmingXmlData /></StrummingCollection>",
         "Strumming definitions unreadable: no StrummingXmlDataArray"},
        {"metrum missing", inArray(pattern0 + pattern0 + "<StrummmingXmlData><id>2</id></StrummmingXmlData>"),
         "Strumming definitions unreadable: pattern 2 has no metrum above 0"},
        {"metrum zero", inArray("<StrummmingXmlData><id>0</id><metrum>0</metrum></StrummmingXmlData>"),
         "Strumming definitions unreadable: pattern 0 has no metrum above 0"},
        {"metrum negative", inArray("<StrummmingXmlData><id>0</id><metrum>-4</metrum></StrummmingXmlData>"),
         "Strumming definitions unreadable: pattern 0 has no metrum above 0"},
        {"two measures beyond 60 s at tempo 100",
         inArray(pattern0 + "<StrummmingXmlData><id>1</id><metrum>51</metrum></StrummmingXmlData>"),
         "Strumming definitions unreadable: pattern 1 has a metrum of 51; two measures would last more than 60 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by the cases, so without this the single-error count below would
        // include earlier ones.
        log.Clear();
        Write(c.text);

        EXPECT_FALSE(StrummingContainer::LoadStrummingFromXml(DefsPath).has_value());
        // On failure this prints the first logged message; the check for an empty log keeps
        // Entries()[0] from being read when there is none.
        EXPECT_EQ(log.Count(LogLevel::Error, c.error), 1) << (log.Entries().empty() ? "" : log.Entries()[0].message);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

TEST_F(StrummingContainerTest, APatternWithoutAReadableIdIsKeptWithIdZero)
{
    // The first pattern has no id and the second a fraction. 1.5 is not cut to 1 but reads as 0,
    // so two patterns share id 0, which the loader accepts.
    Write("<StrummingCollection><StrummingXmlDataArray>"
          "<StrummmingXmlData><metrum>4</metrum><stringTiming><string>1 1 0 0 0 5</string></stringTiming>"
          "</StrummmingXmlData>"
          "<StrummmingXmlData><id>1.5</id><metrum>3</metrum></StrummmingXmlData>"
          "<StrummmingXmlData><id>7</id><metrum>2</metrum></StrummmingXmlData>"
          "</StrummingXmlDataArray></StrummingCollection>");

    const auto container = StrummingContainer::LoadStrummingFromXml(DefsPath);
    ASSERT_TRUE(container.has_value());
    const auto& patterns = container->strummingXmlDataArray;
    ASSERT_EQ(patterns.size(), 3u);
    EXPECT_EQ(patterns[0].id, 0);
    EXPECT_EQ(patterns[0].metrum, 4);
    EXPECT_EQ(patterns[0].stringTiming, std::vector<std::string>{"1 1 0 0 0 5"});
    EXPECT_EQ(patterns[1].id, 0);
    EXPECT_EQ(patterns[1].metrum, 3);
    EXPECT_EQ(patterns[2].id, 7);
    // The number in the warning is the pattern's position in the file, since its id is the very
    // thing that could not be read.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Strumming definitions: pattern 0 has no integer id; read as 0"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Strumming definitions: pattern 1 has no integer id; read as 0"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(StrummingContainerTest, ReportsAMissingFileByItsResourcePath)
{
    // Write is left out here, so the lookup itself fails. The message gives the resource path as
    // it was passed in, without an extension.
    EXPECT_FALSE(StrummingContainer::LoadStrummingFromXml(DefsPath).has_value());
    EXPECT_EQ(log.Count(LogLevel::Error, "Strumming definitions not found: Xml/Strumming/StrummingDefs"), 1);
}

} // namespace
} // namespace StrummingContainerTest
