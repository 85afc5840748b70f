/*
 * Drives the help overlay inside the running chord-mode scene and checks its lines, its hold on
 * keys and clicks, and its layout. DesktopFixture brings the app to that scene at 1280 x 720; each
 * test then looks the overlay up by type and opens it with Show. Keys and taps are injected and
 * take effect as frames run, so a check on input comes after frames have passed.
 */
#include "ui/HelpOverlay.h"
#include "app/ExitPopUp.h"
#include "support/PlayScreen.h"
#include "ui/DesktopFixture.h"
#include "ui/KeyHelp.h"

#include <gmock/gmock.h>

namespace HelpOverlayTest {
namespace {

using namespace Platform;
using Quorvel::QuorvelGUI::HelpOverlay;
using ::testing::ElementsAre;

class HelpOverlayTest : public TestSupport::DesktopFixture {
protected:
    // Looks the overlay up on each call instead of keeping a pointer. The result is dereferenced
    // at once, so the play scene must already hold an overlay.
    HelpOverlay& Help() { return *engine->FindObjectOfType<HelpOverlay>(); }
};

TEST_F(HelpOverlayTest, ListsTheAppsKeysThenTheScreensGesturesThenAFeaturesRowsInItsLanguage)
{
    // The row pairs two text ids that the app's own rows use separately, giving "Ctrl+Q: Go back,
    // or close a pop-up", a line nothing else produces. It is filled in before Show because the
    // lines are read right afterwards, with no frame between.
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
                    "Hold a strumming button: Play its pattern at the tempo",
                    "The round record button: Keep a take (WAV and MIDI); tap again to stop",
                    "1 to 9, 0, - and =: Pick chord 1 to 12 of the list",
                    "A S D F G H: Pluck a string, the lowest on A", "J or K: Strum the chord down or up",
                    "Hold Z, X, C or V: Play strumming button 1, 2, 3 or 4", "Ctrl+Q: Go back, or close a pop-up"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "every text id is in the strings file";
}

TEST_F(HelpOverlayTest, EscapeClosesOnlyTheHelpNotTheScreenBelow)
{
    Help().Show();
    TestSupport::PressBack([this] { Frames(1); });
    Frames(1);
    EXPECT_FALSE(Help().IsShown());
    EXPECT_EQ(engine->FindObjectOfType<Quorvel::Guitar::ExitPopUp>(), nullptr) << "the back key went no further";
    // The same press with the help closed is the control: it shows that the missing pop-up above
    // was due to the overlay and not to a dead key.
    TestSupport::PressBack([this] { Frames(1); });
    Frames(1);
    EXPECT_NE(engine->FindObjectOfType<Quorvel::Guitar::ExitPopUp>(), nullptr) << "and works again once it is closed";
}

TEST_F(HelpOverlayTest, AClickAnywhereClosesItAndReachesNothingBelow)
{
    Help().Show();
    Tap(SoloModeButtonX, SoloModeButtonY);
    // Thirty frames leave time for a scene change to show, had the tap at (1030, 40) reached the
    // mode button.
    Frames(30);
    EXPECT_FALSE(Help().IsShown());
    EXPECT_EQ(engine->ActiveSceneName(), "ChordModeScene") << "the mode button under the click was not pressed";
}

TEST_F(HelpOverlayTest, EveryTextStaysOnTheSheetAndTheSheetOnTheScreenAtAnyShape)
{
    const std::pair<int, int> shapes[] = {{1280, 720}, {1024, 768}, {480, 800}, {2560, 1440}};
    for (const auto& [width, height] : shapes) {
        // The size changes while the overlay is hidden, and Hide at the end of the pass keeps that
        // true for the next shape, so each Show lays out for the new size.
        Screen::Get().SetSize(width, height);
        Help().Show();
        Frames(2);
        const Bounds sheet = Help().SheetBox();
        EXPECT_GE(sheet.Min().x, 0) << width;
        EXPECT_LE(sheet.Max().x, static_cast<float>(width)) << width;
        EXPECT_GE(sheet.Min().y, 0) << height;
        EXPECT_LE(sheet.Max().y, static_cast<float>(height)) << height;
        for (auto* text : Help().GetGameObject().GetComponentsInChildren<UIText>()) {
            if (text->text.empty()) {
                continue;
            }
            const Bounds box = text->ScreenBounds();
            EXPECT_GE(box.Min().x, sheet.Min().x) << width << " " << text->text;
            EXPECT_LE(box.Max().x, sheet.Max().x) << width << " " << text->text;
            EXPECT_GE(box.Min().y, sheet.Min().y) << width << " " << text->text;
            EXPECT_LE(box.Max().y, sheet.Max().y) << width << " " << text->text;
        }
        Help().Hide();
    }
}

} // namespace
} // namespace HelpOverlayTest
