#include "ui/HelpOverlay.h"
#include "app/ExitPopUp.h"
#include "support/PlayScreen.h"
#include "ui/DesktopFixture.h"
#include "ui/KeyHelp.h"

#include <gmock/gmock.h>

using namespace Platform;
using Quorvel::QuorvelGUI::HelpOverlay;
using ::testing::ElementsAre;

class HelpOverlayTest : public TestSupport::DesktopFixture {
protected:
    HelpOverlay& Help() { return *engine->FindObjectOfType<HelpOverlay>(); }
};

TEST_F(HelpOverlayTest, ListsTheAppsKeysThenTheScreensGesturesThenAFeaturesRowsInItsLanguage)
{
    auto& feature = Scene().CreateRoot("Recorder").AddComponent<Quorvel::QuorvelGUI::KeyHelp>();
    feature.order = 20;
    feature.rows = {{"Help keys quit", "Help back"}};
    Help().Show();
    EXPECT_THAT(
        Help().ShownLines(),
        ElementsAre("F1 or ?: Show or hide this help", "Esc: Go back, or close a pop-up", "F11: Full screen on or off",
                    "Ctrl+Q: Quit (your settings are kept)", "Mouse wheel: Scroll a list one row per step",
                    "Rest the mouse on an icon: See what the icon does",
                    "Sweep across the strings: Strum the active chord", "Tap a string: Pluck that string",
                    "Tap a chord in the list: Make it the active chord",
                    "Hold a strumming button: Play its pattern at the tempo", "Ctrl+Q: Go back, or close a pop-up"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "every text id is in the strings file";
}

TEST_F(HelpOverlayTest, EscapeClosesOnlyTheHelpNotTheScreenBelow)
{
    Help().Show();
    TestSupport::PressBack([this] { Frames(1); });
    Frames(1);
    EXPECT_FALSE(Help().IsShown());
    EXPECT_EQ(engine->FindObjectOfType<Quorvel::Guitar::ExitPopUp>(), nullptr) << "the back key went no further";
    TestSupport::PressBack([this] { Frames(1); });
    Frames(1);
    EXPECT_NE(engine->FindObjectOfType<Quorvel::Guitar::ExitPopUp>(), nullptr) << "and works again once it is closed";
}

TEST_F(HelpOverlayTest, AClickAnywhereClosesItAndReachesNothingBelow)
{
    Help().Show();
    Tap(SoloModeButtonX, SoloModeButtonY);
    Frames(30);
    EXPECT_FALSE(Help().IsShown());
    EXPECT_EQ(engine->ActiveSceneName(), "ChordModeScene") << "the mode button under the click was not pressed";
}
