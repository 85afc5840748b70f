// Where the solo mode's step buttons sit: at the two sides of the view, over the neck, on any screen
// shape, and still there after the view has glided.

#include "content/scenes/SoloModeStepButtons.h"

#include "platform/core/Screen.h"
#include "solo/StepButtonsFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace SoloModeStepButtonsTest {
namespace {

constexpr float HalfNeckHeight = 3.415f;
// The gap in scene units between a button's outer edge and the edge of the view.
constexpr float SideMargin = 0.15f;

struct ScreenCase {
    const char* name;
    int width;
    int height;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it,
// failures would show the struct as raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

const ScreenCase screenCases[] = {
    {"Wide16by9", 1280, 720},
    {"Tall20by9", 2400, 1080},
    {"Squarish4by3", 1024, 768},
};

const char* const leftButtons[] = {"SingleStepLeftButton", "BigJumpLeftButton"};
const char* const rightButtons[] = {"SingleStepRightButton", "BigJumpRightButton"};

class SoloModeStepButtonsTest : public TestSupport::StepButtonsFixture,
                                public ::testing::WithParamInterface<ScreenCase> {
protected:
    void ExpectAtTheSides()
    {
        // Read anew on each call, so the check after a glide measures against the view's new
        // place. For a rect from -8 to 8, left buttons must start at -7.85 and right buttons must
        // end at 7.85.
        const auto rect = Camera().CameraRect();
        for (const char* name : leftButtons) {
            SCOPED_TRACE(name);
            EXPECT_NEAR(ButtonBounds(name).Min().x, rect.x + SideMargin, 1e-3f);
        }
        for (const char* name : rightButtons) {
            SCOPED_TRACE(name);
            EXPECT_NEAR(ButtonBounds(name).Max().x, rect.x + rect.width - SideMargin, 1e-3f);
        }
    }
};

TEST_P(SoloModeStepButtonsTest, TheButtonsSitAtTheSidesOverTheNeckAndFollowTheView)
{
    // Set before the scene opens, so the buttons are laid out for this shape from the start.
    Platform::Screen::Get().SetSize(GetParam().width, GetParam().height);
    OpenSolo();
    ExpectAtTheSides();
    for (const char* name :
         {"SingleStepLeftButton", "SingleStepRightButton", "BigJumpLeftButton", "BigJumpRightButton"}) {
        SCOPED_TRACE(name);
        const auto bounds = ButtonBounds(name);
        EXPECT_NEAR(bounds.Size().x, 1, 1e-3f) << "one scene unit across";
        EXPECT_GT(bounds.Min().y, -HalfNeckHeight);
        EXPECT_LT(bounds.Max().y, HalfNeckHeight);
        EXPECT_LT(Button(name).Position().z, 0) << "in front of the strings' touch area";
    }
    // On the left side, the single-step button lies wholly below the big-jump one, with no
    // overlap.
    EXPECT_LT(ButtonBounds("SingleStepLeftButton").Max().y, ButtonBounds("BigJumpLeftButton").Min().y);

    // A full press and release sets the view moving, and the 1.5 seconds let the glide finish
    // before the sides are checked again.
    Press("BigJumpLeftButton");
    Lift("BigJumpLeftButton");
    RunFor(1.5);
    ExpectAtTheSides();
}

// The generator's result becomes part of the test's name, so each case name must be unique and
// made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Screens, SoloModeStepButtonsTest, ::testing::ValuesIn(screenCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace SoloModeStepButtonsTest
