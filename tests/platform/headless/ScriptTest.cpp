/*
 * Checks the script language and the runner that plays it. Parse turns text into commands or
 * refuses it with an error naming the first bad line; HeadlessRunner then carries the commands out
 * on an engine, advancing frames for waits and feeding touches, keys, wheel and hover into Input.
 * Script coordinates count from the top as in a screenshot, while the engine's run from the
 * bottom, so y is flipped against the current screen height.
 */
#include "platform/headless/Script.h"
#include "platform/core/Screen.h"
#include "platform/device/Device.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "support/EngineFixture.h"

namespace ScriptTest {
namespace {

using namespace Platform;

TEST(Script, ReadsCommandsAndSkipsComments)
{
    std::string error;
    auto script = Script::Parse("# a comment\n\nwait 0.5\nframes 3\ndown 1 10 20 # finger\nmove 1 11 21\nup 1 12 22\n"
                                "key escape\nscreenshot first-shot\n",
                                error);
    ASSERT_TRUE(script) << error;
    const auto& commands = script->Commands();
    // The comment line and the empty line yield no command, and the trailing comment after "down"
    // is dropped.
    ASSERT_EQ(commands.size(), 7u);
    EXPECT_EQ(commands[0].kind, ScriptCommand::Kind::Wait);
    EXPECT_EQ(commands[0].seconds, 0.5);
    EXPECT_EQ(commands[1].frames, 3);
    EXPECT_EQ(commands[2].kind, ScriptCommand::Kind::Down);
    EXPECT_EQ(commands[2].touchId, 1);
    EXPECT_EQ(commands[2].x, 10);
    EXPECT_EQ(commands[2].y, 20);
    EXPECT_EQ(commands[6].text, "first-shot");
}

TEST(Script, NamesTheFirstBadLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"wait\n", "line 1"},
        {"frames 1\nfly 2\n", "line 2: unknown command 'fly'"},
        {"down 1 2\n", "line 1"},
        {"key enterr\n", "line 1"},
        {"key ctrl+\n", "line 1"},
        {"key hyper+q\n", "line 1"},
        {"key q sideways\n", "line 1"},
        {"key q down up\n", "line 1"},
        {"hover 10\n", "line 1"},
        {"screenshot ../x\n", "line 1"},
        {"wait 1 2\n", "line 1"},
        {"resize 0 100\n", "line 1"},
        {"wheel 10 20\n", "line 1"},
        {"wheel 10 20 0\n", "line 1"},
        {"resize 16385 100\n", "line 1"},
        {"frames 1\nwait 4e7\n", "line 2: 'wait 4e7' waits longer than a day (86400 s)"},
        {"wait 86400.5\n", "line 1: 'wait 86400.5' waits longer than a day (86400 s)"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(Script::Parse(text, error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " gave " << error;
    }
}

TEST(Script, AWaitOfUpToADayIsTaken)
{
    std::string error;
    // Both values are the largest accepted: 86400.5 seconds and a width of 16385 are refused in
    // the table above.
    const auto script = Script::Parse("wait 86400\nresize 16384 16384\n", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->Commands()[0].seconds, 86400.0);
}

TEST(Script, FramesAreBoundedByADayAtTheClocksRate)
{
    struct Case {
        // The limit is one day's worth of frames: 60 * 86400 = 5184000 is taken and 5184001 is
        // refused. At 1 fps the limit falls to 86400, and at 1000 fps it rises to 86400000.
        double fps;
        int frames;
        bool taken;
    };
    const Case cases[] = {{60, 5184000, true}, {60, 5184001, false},   {1, 86400, true},
                          {1, 86401, false},   {1000, 86400000, true}, {60, 2147483647, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.frames) + " at " + std::to_string(c.fps));
        std::string error;
        // The rate is given to Parse, so an overlong script is refused before anything runs.
        const auto script = Script::Parse("frames " + std::to_string(c.frames) + "\n", error, c.fps);
        EXPECT_EQ(script.has_value(), c.taken) << error;
        if (!c.taken) {
            EXPECT_EQ(error,
                      "line 1: 'frames " + std::to_string(c.frames) + "' runs longer than a day (" +
                          std::to_string(Script::MaxFrames(c.fps)) + " frames at " +
                          std::to_string(static_cast<int>(c.fps)) + " fps)");
        }
    }
}

TEST(Script, ABadLineIsQuotedWithItsUnprintableBytesEscaped)
{
    std::string error;
    // The length is passed explicitly because a string built from the bare literal would end at
    // its NUL byte.
    EXPECT_FALSE(Script::Parse(std::string("frames 1\nfr\0\xFF\x01mes 2\n", 21), error));
    EXPECT_EQ(error, "line 2: unknown command 'fr\\x00\\xFF\\x01mes'");
    EXPECT_FALSE(Script::Parse("wait \x1B[2J\n", error));
    // An unknown command is quoted by its name alone, an unreadable one with its whole line. Just
    // the escape byte is rewritten; the printable "[2J" after it stays.
    EXPECT_EQ(error, "line 1: cannot read 'wait \\x1B[2J'");
}

class HeadlessRunnerTest : public TestSupport::EngineFixture { };

TEST_F(HeadlessRunnerTest, WaitsRunFramesAndTouchesArriveInScreenshotCoordinates)
{
    Scene().CreateRoot("input").AddComponent<InputSource>();
    std::vector<Touch> seen;
    Input::Get().TouchReceived.AddFunction([&](const Touch& t) { seen.push_back(t); });
    std::string error;
    // The screen is resized between press and release, so the same script point (100, 30) lands at
    // two different engine heights.
    auto script =
        Script::Parse("wait 0.5\ndown 0 100 30\nframes 2\nresize 1080 1920\nup 0 100 30\nscreenshot s\n", error);
    ASSERT_TRUE(script);

    HeadlessRunner runner(*engine, 720);
    std::string shot;
    runner.SetScreenshotFunction([&](const std::string& path) {
        shot = path;
        return true;
    });
    runner.SetScreenshotDir(dataDir.Path().string());
    ASSERT_TRUE(runner.Run(*script));
    // Half a second is 30 frames at 60 fps, and "frames 2" adds 2. The touch, resize and
    // screenshot commands add none.
    EXPECT_EQ(engine->FrameCount(), 32u);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].position.y, 690) << "720 - 30: the engine's screen runs bottom-up";
    EXPECT_EQ(seen[1].position.y, 1890) << "after turning to 1080 x 1920";
    EXPECT_EQ(Screen::Get().Width(), 1080);
    // The runner joins the directory and the script's name and appends the extension.
    EXPECT_EQ(shot, (dataDir.Path() / "s.png").string());
}

TEST_F(HeadlessRunnerTest, TheDeviceReportsATouchScreenSoThatFingersReachTheApp)
{
    ASSERT_FALSE(Platform::Device::Services().TouchSupported()) << "a desktop without one";
    // Constructing the runner is enough to change what the device services report; no script has
    // run yet.
    HeadlessRunner runner(*engine, 720);
    EXPECT_TRUE(Platform::Device::Services().TouchSupported());
    // The source the app adds on a touch screen takes the fingers as well as the mouse.
    Scene().CreateRoot("input").AddComponent<InputSource>(InputSource::Kind::TouchScreen).disableOnOtherPlatforms =
        false;
    std::vector<int> ids;
    Input::Get().TouchReceived.AddFunction([&](const Touch& t) { ids.push_back(t.id); });
    std::string error;
    auto script = Script::Parse("down 0 10 10\ndown 1 20 20\ndown 7 30 30\nup 1 20 20\n", error);
    ASSERT_TRUE(script);
    ASSERT_TRUE(runner.Run(*script));
    // Three presses in script order, then the release of finger 1. Fingers 0 and 7 are still down
    // when the script ends, and no release is reported for them.
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 7, 1}));
}

TEST_F(HeadlessRunnerTest, AScreenshotWithoutARendererFailsTheRun)
{
    std::string error;
    auto script = Script::Parse("screenshot s\n", error);
    HeadlessRunner runner(*engine, 720);
    // No screenshot function was set, so the command cannot be carried out: Run returns false and
    // logs a single error.
    EXPECT_FALSE(runner.Run(*script));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(HeadlessRunnerTest, AWheelCommandRollsTheWheelOverAScreenPoint)
{
    Scene().CreateRoot("input").AddComponent<InputSource>();
    std::vector<WheelScroll> rolls;
    Connection watch = Input::Get().WheelScrolled.Connect([&](const WheelScroll& w) { rolls.push_back(w); });
    std::string error;
    auto script = Script::Parse("wheel 100 30 3\nwheel 5 6 -1\n", error);
    ASSERT_TRUE(script) << error;
    HeadlessRunner runner(*engine, 720);
    ASSERT_TRUE(runner.Run(*script));
    ASSERT_EQ(rolls.size(), 2u);
    EXPECT_EQ(rolls[0].screenPosition, (Vector2{100, 690}));
    // The vertical sign is reversed between script and engine: 3 in the script arrives as -3, and
    // -1 as 1.
    EXPECT_EQ(rolls[0].steps, (Vector2{0, -3})) << "three notches toward the user";
    EXPECT_EQ(rolls[1].steps, (Vector2{0, 1}));
}

TEST_F(HeadlessRunnerTest, KeyCommandsTapHoldAndReleaseKeysWithTheirModifiers)
{
    // No InputSource is added here, unlike in the touch, wheel and hover tests: key events reach
    // Input without one.
    std::vector<KeyEvent> keys;
    Connection watch = Input::Get().KeyChanged.Connect([&](const KeyEvent& k) { keys.push_back(k); });
    std::string error;
    // A key command without a suffix is a tap, giving a press and a release; "down" or "up" gives
    // one half of it. That makes 2 + 2 + 1 + 1 + 1 = 7 events. Names are read regardless of case,
    // as "Ctrl+Q" beside "shift+slash" shows.
    auto script = Script::Parse("key escape\nkey Ctrl+Q\nkey shift+slash down\nframes 1\nkey shift+slash up\n"
                                "key f11 down\n",
                                error);
    ASSERT_TRUE(script) << error;
    HeadlessRunner runner(*engine, 720);
    ASSERT_TRUE(runner.Run(*script));
    struct Seen {
        Key key;
        KeyModifiers modifiers;
        bool pressed;
    };
    const Seen expected[] = {
        {Key::Escape, KeyModifiers::None, true}, {Key::Escape, KeyModifiers::None, false},
        {Key::Q, KeyModifiers::Ctrl, true},      {Key::Q, KeyModifiers::Ctrl, false},
        {Key::Slash, KeyModifiers::Shift, true}, {Key::Slash, KeyModifiers::Shift, false},
        {Key::F11, KeyModifiers::None, true},
    };
    // Has to stop the test on a mismatch, since the loop indexes expected by the number of keys
    // received.
    ASSERT_EQ(keys.size(), std::size(expected));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].key, expected[i].key) << i;
        EXPECT_EQ(keys[i].modifiers, expected[i].modifiers) << i;
        EXPECT_EQ(keys[i].pressed, expected[i].pressed) << i;
    }
    EXPECT_TRUE(Input::GetKey(Key::F11)) << "held down at the end";
    EXPECT_FALSE(Input::GetKey(Key::Slash));
}

TEST_F(HeadlessRunnerTest, AHoverRestsTheMouseUntilATouchBegins)
{
    Scene().CreateRoot("input").AddComponent<InputSource>();
    std::vector<PointerHover> hovers;
    Connection watch = Input::Get().Hovered.Connect([&](const PointerHover& h) { hovers.push_back(h); });
    std::string error;
    auto script = Script::Parse("hover 100 30\nhover 110 40\ndown 0 110 40\nup 0 110 40\n", error);
    ASSERT_TRUE(script) << error;
    HeadlessRunner runner(*engine, 720);
    ASSERT_TRUE(runner.Run(*script));
    // Two positions and one end of hovering. The release after the press adds no further event.
    ASSERT_EQ(hovers.size(), 3u);
    EXPECT_TRUE(hovers[0].present);
    EXPECT_EQ(hovers[0].screenPosition, (Vector2{100, 690}));
    EXPECT_EQ(hovers[1].screenPosition, (Vector2{110, 680}));
    EXPECT_FALSE(hovers[2].present) << "a press ends the hover";
    EXPECT_FALSE(Input::Get().HoverPosition().has_value()) << "and a release does not bring it back";
}

} // namespace
} // namespace ScriptTest
