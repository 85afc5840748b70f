/*
 * Checks that the record of hints already shown survives the trip between its values and its XML
 * text. Read turns text into values and falls back to defaults with a warning when the text is
 * unusable, while Write merges values into the text already stored.
 */
#include "app/HintsShown.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace HintsShownTest {
namespace {

using Platform::LogLevel;
using Quorvel::Guitar::HintsShown;

TEST(HintsShown, ReadsWhatIsStoredAndTakesTheTablesDefaultsForWhatIsMissingOrUnreadable)
{
    // The echo is a global switch, so it is turned back on after the loop for the tests that
    // follow.
    Platform::Log::SetEchoToStderr(false);
    const struct {
        const char* what;
        std::string text;
        HintsShown::Values values;
        int warnings;
    } cases[] = {
        {"nothing stored (a first start)", "", {false, false}, 0},
        {"chord mode seen",
         "<HintsShown><ChordMode>true</ChordMode><SoloMode>false</SoloMode></HintsShown>",
         {true, false},
         0},
        {"solo mode only", "<HintsShown><SoloMode>true</SoloMode></HintsShown>", {false, true}, 0},
        {"an unreadable value",
         "<HintsShown><ChordMode>maybe</ChordMode><SoloMode>true</SoloMode></HintsShown>",
         {false, true},
         1},
        {"no such record", "<Settings/>", {false, false}, 1},
        {"no XML at all", "true;true", {false, false}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each row keeps the warning counts apart.
        Platform::LogCapture log;
        EXPECT_EQ(HintsShown::Read(c.text), c.values);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        // The other two warning rows lack the whole record, so there is no single value to name.
        if (c.warnings > 0 && c.text.find("maybe") != std::string::npos) {
            EXPECT_TRUE(log.Contains("ChordMode")) << "the warning names the value";
        }
    }
    Platform::Log::SetEchoToStderr(true);
}

TEST(HintsShown, WritesEveryHintAndKeepsWhatANewerVersionStored)
{
    const HintsShown::Values values{true, false};
    EXPECT_EQ(HintsShown::Read(HintsShown::Write("", values)), values);
    EXPECT_EQ(HintsShown::Write("", values),
              "<HintsShown>\n  <ChordMode>true</ChordMode>\n  <SoloMode>false</SoloMode>\n</HintsShown>\n")
        << "the form earlier builds wrote and read";
    // The stored SoloMode is true and the written one false, so Write must replace it, add the
    // missing ChordMode and leave the unknown element alone.
    const std::string newer = "<HintsShown><Future>later</Future><SoloMode>true</SoloMode></HintsShown>";
    const std::string written = HintsShown::Write(newer, values);
    EXPECT_EQ(HintsShown::Read(written), values);
    EXPECT_NE(written.find("<Future>later</Future>"), std::string::npos) << written;
}

} // namespace
} // namespace HintsShownTest
