/*
 * Rests the mouse on fixed spots of the desktop screen and checks which button the highlight
 * reports and when its tooltip appears. Hover places the mouse, the frames that follow let the
 * highlight react, and the accessors are read afterwards. The last test adds a touch, which has to
 * end the hover.
 */
#include "ui/UIHoverHighlight.h"
#include "ui/DesktopFixture.h"
#include "ui/UIBaseButton.h"

namespace UIHoverHighlightTest {
namespace {

using namespace Platform;
using Quorvel::QuorvelGUI::UIHoverHighlight;

class UIHoverHighlightTest : public TestSupport::DesktopFixture {
protected:
    UIHoverHighlight& Highlight() { return *engine->FindObjectOfType<UIHoverHighlight>(); }
    std::string HoveredName()
    {
        auto* button = Highlight().HoveredButton();
        return button ? button->GetGameObject().Name() : "";
    }
};

TEST_F(UIHoverHighlightTest, AButtonUnderTheRestingMouseLightsUpWithoutMoving)
{
    struct Case {
        float x;
        float y;
        const char* button; // empty: none
    };
    const Case cases[] = {
        {StrummingX, FirstStrummingY, "Strumming1Button"},
        {MenuButtonX, MenuButtonY, "DownMenuButton"},
        {WoodX, WoodY, ""},
        {SoloModeButtonX, SoloModeButtonY, "PlayModeButton"},
    };
    for (const Case& c : cases) {
        Hover(c.x, c.y);
        Frames(1);
        EXPECT_EQ(HoveredName(), c.button) << c.x << " " << c.y;
        if (auto* button = Highlight().HoveredButton()) {
            // The scale is taken once the button is already lit and compared five frames later, so
            // a highlight that kept resizing its button would fail here.
            const Vector3 before = button->GetGameObject().LocalScale();
            Frames(5);
            EXPECT_EQ(button->GetGameObject().LocalScale(), before) << "the hover changes no layout";
        }
    }
}

TEST_F(UIHoverHighlightTest, AnIconButtonsTooltipShowsAfterARestAndGoesWithTheMouse)
{
    Hover(StrummingX, FirstStrummingY);
    Frames(30); // half a second
    EXPECT_EQ(Highlight().ShownTooltip(), "");
    // Nothing shows after 30 frames and the text is there after 38, so the delay ends between the
    // two.
    Frames(8);
    EXPECT_EQ(Highlight().ShownTooltip(), "Hold: steady eighths, down and up strokes");
    Hover(StrummingX, FirstStrummingY + 70);
    Frames(1);
    EXPECT_EQ(HoveredName(), "Strumming2Button");
    EXPECT_EQ(Highlight().ShownTooltip(), "") << "the next button's rest starts afresh";
    // Counting from the move, 40 frames is again more than the 38 that sufficed above.
    Frames(40);
    EXPECT_EQ(Highlight().ShownTooltip(), "Hold: pop-rock strum, down, down-up, up, down-up");
    Hover(WoodX, WoodY);
    Frames(40);
    EXPECT_EQ(Highlight().ShownTooltip(), "");
}

TEST_F(UIHoverHighlightTest, ATouchEndsTheHoverAndItsTooltip)
{
    Hover(StrummingX, FirstStrummingY);
    Frames(40);
    ASSERT_NE(Highlight().ShownTooltip(), "");
    Input::Get().InjectTouch(2, TouchPhase::Began, At(WoodX, WoodY));
    Frames(1);
    EXPECT_EQ(Highlight().HoveredButton(), nullptr);
    EXPECT_EQ(Highlight().ShownTooltip(), "");
    Input::Get().InjectTouch(2, TouchPhase::Ended, At(WoodX, WoodY));
    // This wait is long enough for a tooltip to appear, so a hover that resumed after the release
    // would be caught.
    Frames(40);
    EXPECT_EQ(Highlight().ShownTooltip(), "") << "a finger's release leaves no hover behind";
}

} // namespace
} // namespace UIHoverHighlightTest
