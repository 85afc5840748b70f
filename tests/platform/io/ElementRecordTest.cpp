/*
 * Checks a small XML record whose values are described by a table of rows. Reading turns stored
 * text into one text per row, using a row's default and a logged warning when a value is not
 * acceptable. Writing puts the given texts into the old record while keeping elements the table
 * does not know. Both directions use the same two rows, so the texts must follow the row order.
 */
#include "platform/io/ElementRecord.h"

#include "platform/core/Log.h"
#include "platform/io/XmlHelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace ElementRecordTest {
namespace {

using namespace Platform;

// Row order is also the order of the texts read and written: Count first, then On. Count takes 0
// to 9 with a default of 3.
constexpr std::array<StoredValue, 2> Rows{
    StoredValue::Integer("Count", "3", 0, 9),
    StoredValue::Bool("On", "false"),
};

std::vector<std::string> Texts(std::string count, std::string on) { return {std::move(count), std::move(on)}; }

class ElementRecordTest : public ::testing::Test {
protected:
    // The echo setting is shared by the whole process, so the destructor turns it back on for
    // later tests.
    ElementRecordTest() { Log::SetEchoToStderr(false); }
    ~ElementRecordTest() override { Log::SetEchoToStderr(true); }

    const ElementRecord record{"Record", Rows};
    LogCapture log;
};

// Values are judged one by one: a Count of 10 falls back to 3 while the On beside it is still
// read. A missing value takes its default without a warning, but a wrong root element loses the
// whole record.
TEST_F(ElementRecordTest, ReadsEachValueItsRowAcceptsAndNamesTheOnesItDoesNot)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> texts;
        const char* warning; // empty: none
    };
    const Case cases[] = {
        {"nothing stored", "", Texts("3", "false"), ""},
        {"both values", "<Record><Count>7</Count><On>true</On></Record>", Texts("7", "true"), ""},
        {"a value missing (an older version's record)", "<Record><On>true</On></Record>", Texts("3", "true"), ""},
        {"the range's ends", "<Record><Count>9</Count></Record>", Texts("9", "false"), ""},
        {"out of range", "<Record><Count>10</Count><On>true</On></Record>", Texts("3", "true"),
         "Record value Count \"10\" is not a whole number from 0 to 9; it takes its default 3"},
        {"the wrong kind", "<Record><Count>1</Count><On>yes</On></Record>", Texts("1", "false"),
         "Record value On \"yes\" is not \"true\" or \"false\"; it takes its default false"},
        {"another record", "<Other />", Texts("3", "false"),
         "Record not loaded: <Other> is not the record; the defaults hold"},
    };
    for (const Case& c : cases) {
        // Clearing here ties the warning count to the current case.
        log.Clear();
        EXPECT_EQ(record.Read(c.text, "the defaults hold"), c.texts) << c.what;
        // An empty C string has its terminating zero at index 0, so this expects no warning for
        // it.
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warning[0] ? 1 : 0) << c.what;
        if (c.warning[0]) {
            EXPECT_TRUE(log.Contains(c.warning)) << c.what;
        }
    }
    log.Clear();
    EXPECT_EQ(record.Read("<Record><Count>", "the defaults hold"), Texts("3", "false"));
    EXPECT_TRUE(log.Contains("Record not loaded: ")) << "a torn record";
}

TEST_F(ElementRecordTest, WritesTheFormEarlierBuildsWroteAndKeepsANewerVersionsValues)
{
    EXPECT_EQ(record.Write("", Texts("4", "true")), "<Record>\n  <Count>4</Count>\n  <On>true</On>\n</Record>\n");
    // On is updated where it stands, the unknown Future stays in place, and Count, which the old
    // record lacks, is added at the end.
    EXPECT_EQ(record.Write("<Record><Future>later</Future><On>false</On></Record>", Texts("4", "true")),
              "<Record>\n  <Future>later</Future>\n  <On>true</On>\n  <Count>4</Count>\n</Record>\n");
    // Old text that is not a record counts as no record, so the result matches a first write.
    EXPECT_EQ(record.Write("not a record", Texts("4", "true")), record.Write("", Texts("4", "true")));
    const ElementRecord declared("Record", Rows, XmlUtf8Declaration);
    EXPECT_EQ(declared.Write("", Texts("0", "false")),
              std::string(XmlUtf8Declaration) + "\n<Record>\n  <Count>0</Count>\n  <On>false</On>\n</Record>\n");
    // The byte 0xff cannot occur in UTF-8, so copying the unknown element over unchanged would
    // make the output invalid.
    const std::string withBadBytes = "<Record><Future>\xff</Future></Record>";
    EXPECT_TRUE(ReadsAsStrictXml(record.Write(withBadBytes, Texts("4", "true")))) << "nothing invalid is written";
}

} // namespace
} // namespace ElementRecordTest
