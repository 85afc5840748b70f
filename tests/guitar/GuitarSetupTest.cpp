/*
 * Checks how a guitar setup is turned into stored text and back, and how the current one is kept.
 * The expected sets come from With, which changes a few values of the defaults, so a case names
 * just what differs. Read and Write are tried on plain strings first, then the table of rows that
 * holds ranges and defaults. The last test goes through PlayerPrefs and the change signal, which
 * is why it alone runs on the engine fixture.
 */
#include "guitar/GuitarSetup.h"

#include "platform/core/Log.h"
#include "platform/io/PlayerPrefs.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace GuitarSetupTest {
namespace {

using Platform::LogLevel;
using Quorvel::Guitar::GuitarSetup;
using Quorvel::Guitar::Tuning;
using V = GuitarSetup::Value;

// Each enumerator serves as an index into the values, so this holds only while the enum and the
// array agree in order. A value given twice keeps the last number.
GuitarSetup::Values With(std::initializer_list<std::pair<V, int>> changes)
{
    auto values = GuitarSetup::Defaults();
    for (const auto& [value, number] : changes) {
        values[static_cast<std::size_t>(value)] = number;
    }
    return values;
}

TEST(GuitarSetup, ReadsWhatIsStoredAndTakesTheTablesDefaultsForWhatIsMissingUnreadableOrOutOfRange)
{
    // The switch belongs to the whole process, so the test turns it back on at its end. The loop
    // uses EXPECT, not ASSERT, so that a failing case cannot leave before that.
    Platform::Log::SetEchoToStderr(false);
    const struct {
        const char* what;
        std::string text;
        GuitarSetup::Values values;
        int warnings;
    } cases[] = {
        {"nothing stored (a first start, or a folder an older build wrote)", "", GuitarSetup::Defaults(), 0},
        {"drop D with a capo at 5, left-handed",
         "<GuitarSetup><Tuning6>-2</Tuning6><Capo>5</Capo><LeftHanded>1</LeftHanded></GuitarSetup>",
         With({{V::Tuning6, -2}, {V::Capo, 5}, {V::LeftHanded, 1}}), 0},
        {"the range's ends", "<GuitarSetup><Tuning1>3</Tuning1><Tuning2>-5</Tuning2><Capo>12</Capo></GuitarSetup>",
         With({{V::Tuning1, 3}, {V::Tuning2, -5}, {V::Capo, 12}}), 0},
        {"a capo past fret 12", "<GuitarSetup><Capo>13</Capo><StringsFlipped>1</StringsFlipped></GuitarSetup>",
         With({{V::StringsFlipped, 1}}), 1},
        {"a string tuned too low", "<GuitarSetup><Tuning6>-6</Tuning6></GuitarSetup>", GuitarSetup::Defaults(), 1},
        {"no number", "<GuitarSetup><Capo>five</Capo><LeftHanded>2</LeftHanded></GuitarSetup>", GuitarSetup::Defaults(),
         2},
        {"the player's own tuning in use, and kept",
         "<GuitarSetup><Tuning6>-3</Tuning6><CustomTuning>1</CustomTuning><Custom6>-3</Custom6><Custom1>3</Custom1>"
         "</GuitarSetup>",
         With({{V::Tuning6, -3}, {V::CustomTuning, 1}, {V::Custom6, -3}, {V::Custom1, 3}}), 0},
        {"a kept string out of its range",
         "<GuitarSetup><Custom3>4</Custom3><CustomTuning>2</CustomTuning></GuitarSetup>", GuitarSetup::Defaults(), 2},
        {"no such record", "<Settings/>", GuitarSetup::Defaults(), 1},
        {"no XML at all", "5;1", GuitarSetup::Defaults(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps the counts apart, so that one case's warnings are not
        // added to the next.
        Platform::LogCapture log;
        EXPECT_EQ(GuitarSetup::Read(c.text), c.values);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        if (c.text.find("13") != std::string::npos) {
            EXPECT_TRUE(log.Contains("Capo")) << "the warning names the value";
        }
    }
    Platform::Log::SetEchoToStderr(true);
}

TEST(GuitarSetup, WritesEveryValueAndKeepsWhatANewerVersionStored)
{
    const auto values =
        GuitarSetup::WithTuning(With({{V::Capo, 7}, {V::StringsFlipped, 1}, {V::CustomTuning, 1}, {V::Custom2, -4}}),
                                *Tuning::FromPreset("DADGAD"));
    EXPECT_EQ(GuitarSetup::Read(GuitarSetup::Write("", values)), values);
    EXPECT_EQ(GuitarSetup::TuningOf(values), *Tuning::FromPreset("DADGAD"));
    const std::string newer = "<GuitarSetup><Future>later</Future><Capo>2</Capo></GuitarSetup>";
    // The old text says capo 2 and the values say 7: Write has to replace the elements it knows
    // and carry over the one it does not.
    const std::string written = GuitarSetup::Write(newer, values);
    EXPECT_EQ(GuitarSetup::Read(written), values);
    EXPECT_NE(written.find("<Future>later</Future>"), std::string::npos) << written;
}

TEST(GuitarSetup, EveryRowsDefaultLiesInItsRangeAndIsTheStandardRightHandedGuitar)
{
    for (const auto& row : GuitarSetup::Rows) {
        SCOPED_TRACE(std::string(row.stored.Name()));
        EXPECT_TRUE(row.stored.Accepts(std::string(row.stored.DefaultText())));
        // Rows must stand in enum order. Were the first two swapped, the row of value 1 would look
        // at index 1 and find value 0.
        EXPECT_EQ(row.value, GuitarSetup::Rows[static_cast<std::size_t>(row.value)].value);
    }
    EXPECT_EQ(GuitarSetup::TuningOf(GuitarSetup::Defaults()), Tuning{});
}

class CurrentGuitarSetup : public TestSupport::EngineFixture { };

TEST_F(CurrentGuitarSetup, SettingItStoresItUnderItsOwnKeyAndTellsTheListeners)
{
    EXPECT_EQ(GuitarSetup::Current(), GuitarSetup::Defaults());
    int told = 0;
    auto connection = GuitarSetup::Changed().Connect([&](const GuitarSetup::Values& values) {
        ++told;
        EXPECT_EQ(GuitarSetup::Get(values, V::Capo), 4);
    });
    GuitarSetup::SetCurrent(With({{V::Capo, 4}}));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(GuitarSetup::Get(GuitarSetup::Current(), V::Capo), 4);
    // Read straight from the store and not through Current, so a setup held in memory alone would
    // fail here.
    EXPECT_EQ(GuitarSetup::Read(Platform::PlayerPrefs::GetString(GuitarSetup::Key)), With({{V::Capo, 4}}));
    EXPECT_EQ(Platform::PlayerPrefs::GetString("Settings"), "") << "the settings record is left alone";
}

} // namespace
} // namespace GuitarSetupTest
