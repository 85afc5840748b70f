/*
 * Checks how the remembered window state is stored, read back and validated. A state that is saved
 * and loaded must come back field by field, a start with nothing stored must give the defaults
 * silently, and a bad value in a record must fall back on its own with one warning. Values given
 * in code are limited to their range instead. The captured log carries half of the evidence, so
 * the counts depend on what was logged before them.
 */
#include "platform/sdl/WindowState.h"
#include "platform/io/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace WindowStateTest {
namespace {

using namespace Platform;
using Value = WindowState::Value;

class WindowStateTest : public TestSupport::EngineFixture { };

TEST_F(WindowStateTest, AStoredStateReadsBackWhole)
{
    WindowState state;
    state.Set(Value::Width, 1600);
    state.Set(Value::Height, 900);
    state.Set(Value::Placed, 1);
    // A negative X is a legal position, as its range reaches down to -16384, so the sign has to
    // survive the round trip.
    state.Set(Value::X, -40);
    state.Set(Value::Y, 25);
    state.Set(Value::Maximized, 1);
    state.Save();
    const WindowState read = WindowState::Load();
    for (const auto& field : WindowState::Fields) {
        EXPECT_EQ(read.Get(field.value), state.Get(field.value)) << field.stored.Name();
    }
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_EQ(PlayerPrefs::HasKey("Settings"), false) << "the app's settings record is not touched";
}

TEST_F(WindowStateTest, AFirstStartGetsTheDefaultsWithoutAWord)
{
    const WindowState read = WindowState::Load();
    EXPECT_EQ(read.Get(Value::Width), 1280);
    EXPECT_EQ(read.Get(Value::Height), 720);
    EXPECT_EQ(read.Get(Value::Placed), 0) << "the first window is centred";
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(WindowStateTest, AValueOutOfItsRangeOrUnreadableTakesItsDefaultAndIsNamed)
{
    struct Case {
        const char* record;
        const char* warning; // empty: no warning
        int width;
        int height;
    };
    const Case cases[] = {
        {"<WindowState><width>0</width><height>500</height></WindowState>",
         "WindowState value width \"0\" is not a whole number from 1 to 16384; it takes its default 1280", 1280, 500},
        {"<WindowState><width>800</width><height>12.5</height></WindowState>",
         "WindowState value height \"12.5\" is not a whole number from 1 to 16384; it takes its default 720", 800, 720},
        {"<WindowState><width>99999</width></WindowState>",
         "WindowState value width \"99999\" is not a whole number from 1 to 16384; it takes its default 1280", 1280,
         720},
        {"<WindowState><width>640</width></WindowState>", "", 640, 720},
        {"<Settings />", "WindowState not loaded: <Settings> is not the record; the window opens at its default size",
         1280, 720},
    };
    for (const Case& c : cases) {
        log.Clear();
        const WindowState read = WindowState::FromXml(c.record);
        EXPECT_EQ(read.Get(Value::Width), c.width) << c.record;
        EXPECT_EQ(read.Get(Value::Height), c.height) << c.record;
        // An empty expected warning starts with its terminator, so c.warning[0] is 0 and no
        // warning at all is allowed; otherwise the total must be one and its text must match.
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warning[0] ? 1 : 0) << c.record;
        if (c.warning[0]) {
            EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1) << c.record;
        }
    }
    log.Clear();
    WindowState::FromXml("<WindowState><width>");
    EXPECT_TRUE(log.Contains("WindowState not loaded: ")) << "a torn record";
}

TEST_F(WindowStateTest, SetKeepsEachValueInsideItsRange)
{
    WindowState state;
    // Set clamps to the nearest limit, where loading swaps in the default: 100000 becomes 16384
    // here, but a width of 99999 in a record becomes 1280.
    state.Set(Value::Width, 100000);
    state.Set(Value::Maximized, 7);
    state.Set(Value::X, -20000);
    EXPECT_EQ(state.Get(Value::Width), 16384);
    EXPECT_EQ(state.Get(Value::Maximized), 1);
    EXPECT_EQ(state.Get(Value::X), -16384);
}

} // namespace
} // namespace WindowStateTest
