// The solo mode's step buttons: a press glides the view by one fret or by a big jump.

#include "solo/MoveCameraButton.h"

#include "solo/StepButtonsFixture.h"
#include "ui/UIBaseButton.h"

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

namespace MoveCameraButtonTest {
namespace {

using Quorvel::Guitar::MoveCameraButton;
using Quorvel::QuorvelGUI::BUTTON_STATE;
using ::testing::ElementsAreArray;

// Distance from the neck's middle at x = 0 to either end; the view's centre may come no nearer to
// an end than half its own width.
constexpr float HalfNeckWidth = 30.71f;

/// Taps on step buttons from the opening position (fret 12), each followed by its whole glide, and the
/// fret the view was sent to after each.
struct StepCase {
    // Becomes the suffix of the generated test's name, so it must be unique and hold letters,
    // digits or underscores.
    const char* name;
    std::vector<std::string> taps;
    // One entry per tap, since the test records the target after each glide and compares the whole
    // lists.
    std::vector<int> frets;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

// Fret 12 is a stop for big jumps: from 11 a jump right lands on 12, while from 12 it goes on to
// 23.
const StepCase stepCases[] = {
    {"SingleStepRight", {"SingleStepRightButton"}, {13}},
    {"SingleStepLeft", {"SingleStepLeftButton"}, {11}},
    {"TwoSingleStepsLeft", {"SingleStepLeftButton", "SingleStepLeftButton"}, {11, 10}},
    {"BigJumpRightFromTwelveGoesToTheBodyEnd", {"BigJumpRightButton"}, {23}},
    {"BigJumpLeftFromTwelveGoesToTheHeadEnd", {"BigJumpLeftButton"}, {1}},
    {"BigJumpRightFromElevenGoesToTwelve", {"SingleStepLeftButton", "BigJumpRightButton"}, {11, 12}},
    {"BigJumpLeftFromThirteenGoesToTwelve", {"SingleStepRightButton", "BigJumpLeftButton"}, {13, 12}},
};

class MoveCameraButtonStepTest : public TestSupport::StepButtonsFixture,
                                 public ::testing::WithParamInterface<StepCase> { };

TEST_P(MoveCameraButtonStepTest, ATapGlidesTheViewToTheFretItAsksFor)
{
    OpenSolo();
    ASSERT_EQ(Camera().TargetFretIndex(), 12);
    std::vector<int> frets;
    for (const auto& name : GetParam().taps) {
        Press(name);
        Lift(name);
        // Long enough for the glide to finish; a tap sent earlier would start from a moving view.
        RunFor(1.5);
        frets.push_back(Camera().TargetFretIndex());
        EXPECT_FALSE(Camera().IsMoving());
        EXPECT_EQ(CameraX(), Camera().TargetX()) << "arrived exactly";
    }
    EXPECT_THAT(frets, ElementsAreArray(GetParam().frets));
}

INSTANTIATE_TEST_SUITE_P(Taps, MoveCameraButtonStepTest, ::testing::ValuesIn(stepCases),
                         [](const auto& info) { return std::string(info.param.name); });

class MoveCameraButtonTest : public TestSupport::StepButtonsFixture {
protected:
    MoveCameraButtonTest()
    {
        // The event belongs to the class and outlives this fixture, while the callback captures
        // this, so the destructor has to remove it by the kept id. The opening glide raises no
        // start, which leaves the count at 0 when a test begins its presses.
        startId = SoloModeCamera::OnCameraStartMoving.AddFunction([this] { ++starts; });
    }
    ~MoveCameraButtonTest() override { SoloModeCamera::OnCameraStartMoving.RemoveFunction(startId); }

    int starts = 0;

private:
    int startId = 0;
};

TEST_F(MoveCameraButtonTest, TheGlideStartsWhenTheFingerTouchesTheButton)
{
    OpenSolo();
    auto& button = *Button("SingleStepRightButton").GetComponent<MoveCameraButton>();
    Press("SingleStepRightButton");
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(Camera().IsMoving());
    EXPECT_EQ(Camera().TargetFretIndex(), 13);
    EXPECT_EQ(button.state(), BUTTON_STATE::ENABLE) << "pressed look while held";
    RunFor(0.1);
    Lift("SingleStepRightButton");
    EXPECT_EQ(starts, 1) << "the release asks for nothing more";
    EXPECT_EQ(button.state(), BUTTON_STATE::NORMAL);
    RunFor(1.5);
    EXPECT_EQ(Camera().TargetFretIndex(), 13);
}

TEST_F(MoveCameraButtonTest, TwoBigJumpsRightEndAtTheBodyEndOfTheNeck)
{
    OpenSolo();
    for (int i = 0; i < 2; ++i) {
        Press("BigJumpRightButton");
        Lift("BigJumpRightButton");
        RunFor(1.5);
    }
    // Half the view's width: the half-height times width over height. The second jump starts at
    // the body end, so it must leave the view at the same limit.
    const float w = View().orthographicSize * View().Aspect();
    EXPECT_FLOAT_EQ(CameraX(), HalfNeckWidth - w);
}

TEST_F(MoveCameraButtonTest, ADisabledStepButtonMovesNothing)
{
    OpenSolo();
    Button("SingleStepLeftButton").GetComponent<MoveCameraButton>()->SetEnabled(false);
    Press("SingleStepLeftButton");
    Lift("SingleStepLeftButton");
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(Camera().TargetFretIndex(), 12);
}

TEST_F(MoveCameraButtonTest, ATapOnAStepButtonOverTheStringsPlaysNoNote)
{
    OpenSolo();
    for (const char* name : {"SingleStepLeftButton", "BigJumpRightButton"}) {
        SCOPED_TRACE(name);
        const auto notes = NotesOf([&] {
            Press(name);
            Lift(name);
        });
        EXPECT_TRUE(notes.empty());
        // The glide has to end before the next name, so that its press meets a view at rest.
        RunFor(1.5);
    }
}

} // namespace
} // namespace MoveCameraButtonTest
