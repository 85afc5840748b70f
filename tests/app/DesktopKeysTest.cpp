/*
 * Sends key presses to the running desktop app and reads the outcome from the device, which counts
 * quits and holds the full-screen state, and from the help overlay. Within a test each key meets
 * the state the one before it left, so the order of the presses is part of what is checked.
 */
#include "app/DesktopKeys.h"
#include "ui/DesktopFixture.h"
#include "ui/HelpOverlay.h"

namespace DesktopKeysTest {
namespace {

using namespace Platform;

class DesktopKeysTest : public TestSupport::DesktopFixture {
protected:
    Quorvel::QuorvelGUI::HelpOverlay& Help() { return *engine->FindObjectOfType<Quorvel::QuorvelGUI::HelpOverlay>(); }
};

TEST_F(DesktopKeysTest, CtrlQQuitsAsTheExitPopUpsYesAndOtherQsDoNothing)
{
    ASSERT_NE(engine->FindObjectOfType<Quorvel::Guitar::DesktopKeys>(), nullptr);
    for (KeyModifiers modifiers : {KeyModifiers::None, KeyModifiers::Shift, KeyModifiers::Alt}) {
        Key(Platform::Key::Q, modifiers);
        Frames(1);
    }
    Key(Platform::Key::W, KeyModifiers::Ctrl);
    EXPECT_EQ(device->quitCount, 0);
    Key(Platform::Key::Q, KeyModifiers::Ctrl | KeyModifiers::Shift);
    EXPECT_EQ(device->quitCount, 1);
}

TEST_F(DesktopKeysTest, F11FillsTheScreenAndGivesTheWindowBackAndARepeatDoesNothing)
{
    Key(Platform::Key::F11);
    EXPECT_TRUE(device->fullScreen);
    // Injected directly so that the last argument can mark a repeat; full screen is already on
    // here, so a toggle would turn it false.
    Input::Get().InjectKey(Platform::Key::F11, true, KeyModifiers::None, true);
    EXPECT_TRUE(device->fullScreen) << "a held key's repeats do not flip it back and forth";
    Key(Platform::Key::F11);
    EXPECT_FALSE(device->fullScreen);
}

TEST_F(DesktopKeysTest, F1AndTheQuestionMarkOpenAndCloseTheHelp)
{
    struct Case {
        Platform::Key key;
        KeyModifiers modifiers;
        bool shown;
    };
    // The rows share one overlay and run in order: each opening key is pressed twice, giving true
    // and then false. The last two therefore start from a closed help and must leave it closed.
    const Case cases[] = {
        {Platform::Key::F1, KeyModifiers::None, true},     {Platform::Key::F1, KeyModifiers::None, false},
        {Platform::Key::Slash, KeyModifiers::Shift, true}, {Platform::Key::Slash, KeyModifiers::Shift, false},
        {Platform::Key::Slash, KeyModifiers::None, false}, {Platform::Key::H, KeyModifiers::None, false},
    };
    for (const Case& c : cases) {
        Key(c.key, c.modifiers);
        Frames(1);
        EXPECT_EQ(Help().IsShown(), c.shown) << KeyName(c.key);
    }
}

} // namespace
} // namespace DesktopKeysTest
