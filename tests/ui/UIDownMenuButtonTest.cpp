/*
 * Drives the down menu with taps on its button and on a spot outside it, checking the open state
 * after each one and leaving 60 frames between taps.
 */
#include "ui/UIDownMenuButton.h"
#include "ui/DesktopFixture.h"

namespace UIDownMenuButtonTest {
namespace {

using Quorvel::Guitar::UIDownMenuButton;

class UIDownMenuButtonTest : public TestSupport::DesktopFixture {
protected:
    UIDownMenuButton& Menu() { return *engine->FindObjectOfType<UIDownMenuButton>(); }
};

TEST_F(UIDownMenuButtonTest, AClickOutsideTheOpenMenuClosesItAndOneOnTheButtonStillToggles)
{
    Tap(MenuButtonX, MenuButtonY);
    ASSERT_TRUE(Menu().IsOpen());
    Frames(60);
    Tap(WoodX, WoodY);
    EXPECT_FALSE(Menu().IsOpen()) << "a click outside closes it";
    Frames(60);
    // Opening the menu again lets the last tap start from an open menu.
    Tap(MenuButtonX, MenuButtonY);
    ASSERT_TRUE(Menu().IsOpen());
    Frames(60);
    Tap(MenuButtonX, MenuButtonY);
    EXPECT_FALSE(Menu().IsOpen()) << "the button itself closes it as before";
}

} // namespace
} // namespace UIDownMenuButtonTest
