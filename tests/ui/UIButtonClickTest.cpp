/*
 * Plays touches on click buttons and checks when a release counts as a click and who is told about
 * it. The touch stories record the state after each report and count the clicks at the end. The
 * delivery table runs one press and release through four button classes, enabled and disabled, and
 * compares three receivers: the ButtonClicked listeners, the GUI manager and the pop-up on the
 * parent panel. The remaining tests cover a release on another collider, a child in front of the
 * button, and a button that is switched off.
 */
#include "ui/UIButtonClick.h"

#include "ui/ButtonFixture.h"
#include "ui/UIButtonPopUp.h"
#include "ui/UIButtonSceneManagerClick.h"
#include "ui/UICloseButton.h"

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

namespace UIButtonClickTest {
namespace {

using Quorvel::QuorvelGUI::BUTTON_STATE;
using Quorvel::QuorvelGUI::UIBaseButton;
using Quorvel::QuorvelGUI::UIButtonClick;
using Quorvel::QuorvelGUI::UIButtonPopUp;
using Quorvel::QuorvelGUI::UIButtonSceneManagerClick;
using Quorvel::QuorvelGUI::UICloseButton;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Eq;
using ::testing::IsEmpty;

using Step = TestSupport::TouchStep;

/// A touch story on a button at the origin (2 x 2 units) and the state shown after each report.
struct TouchCase {
    const char* name;
    // Reports are sent in this order. The button spans -1 to 1 on both axes, so a move to 0.2 or
    // 0.6 is still on it, and what ends the click is the movement, not leaving the button.
    std::vector<Step> steps;
    // Needs one entry per step, because the test adds a state after each. In SlideOffIntoNothing
    // the move to (0, 4) leaves ENABLE standing, and the lift there brings NORMAL without a click.
    std::vector<std::string> statesAfterEachStep;
    // Once a move has been reported, returning to the start does not bring the click back
    // (DragAwayAndBack gives 0). A new press starts afresh, so DragThenAFreshTap gives 1.
    int clicks;
};

void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

// 0.2 units are 20 pixels, past the pan threshold; 0.05 units are 5 pixels, below it. Nothing lies at
// (0, 4).
const TouchCase touchCases[] = {
    {"Tap", {{Step::Down, 0, 0}, {Step::Up, 0, 0}}, {"ENABLE", "NORMAL"}, 1},
    {"MoveBelowThePanThreshold",
     {{Step::Down, 0, 0}, {Step::Move, 0.05f, 0}, {Step::Up, 0.05f, 0}},
     {"ENABLE", "ENABLE", "NORMAL"},
     1},
    {"SmallMoveOnTheButton",
     {{Step::Down, 0, 0}, {Step::Move, 0.2f, 0}, {Step::Up, 0.2f, 0}},
     {"ENABLE", "NORMAL", "NORMAL"},
     0},
    {"DragAwayAndBack",
     {{Step::Down, 0, 0}, {Step::Move, 0.2f, 0}, {Step::Move, 0.6f, 0}, {Step::Move, 0, 0}, {Step::Up, 0, 0}},
     {"ENABLE", "NORMAL", "NORMAL", "NORMAL", "NORMAL"},
     0},
    {"SlideOffIntoNothing",
     {{Step::Down, 0, 0}, {Step::Move, 0, 4}, {Step::Up, 0, 4}},
     {"ENABLE", "ENABLE", "NORMAL"},
     0},
    {"MoveThenLiftOverNothing",
     {{Step::Down, 0, 0}, {Step::Move, 0.2f, 0}, {Step::Move, 0, 4}, {Step::Up, 0, 4}},
     {"ENABLE", "NORMAL", "NORMAL", "NORMAL"},
     0},
    {"DragThenAFreshTap",
     {{Step::Down, 0, 0}, {Step::Move, 0.2f, 0}, {Step::Up, 0.2f, 0}, {Step::Down, 0, 0}, {Step::Up, 0, 0}},
     {"ENABLE", "NORMAL", "NORMAL", "ENABLE", "NORMAL"},
     1},
    {"EachPressReportsMovesAgain",
     {{Step::Down, 0, 0},
      {Step::Move, 0.2f, 0},
      {Step::Up, 0.2f, 0},
      {Step::Down, 0, 0},
      {Step::Move, 0.2f, 0},
      {Step::Up, 0.2f, 0}},
     {"ENABLE", "NORMAL", "NORMAL", "ENABLE", "NORMAL", "NORMAL"},
     0},
};

class UIButtonClickTouchTest : public TestSupport::ButtonFixture, public ::testing::WithParamInterface<TouchCase> { };

TEST_P(UIButtonClickTouchTest, ClicksOnlyOnAReleaseOverACollider_WithNoMoveSincePress)
{
    auto& button = MakeButton<UIButtonClick>("button", {0, 0, 0});
    std::vector<std::string> states;
    for (const Step& step : GetParam().steps) {
        Apply(step);
        states.emplace_back(Name(button.state()));
    }
    EXPECT_THAT(states, ElementsAreArray(GetParam().statesAfterEachStep));
    EXPECT_EQ(clicked.size(), static_cast<std::size_t>(GetParam().clicks));
    // Each also accepts an empty list, so the count above is what checks the stories that expect
    // no click.
    EXPECT_THAT(clicked, Each(Eq(&button)));
}

INSTANTIATE_TEST_SUITE_P(Stories, UIButtonClickTouchTest, ::testing::ValuesIn(touchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------------------- click delivery

enum class Kind { Click, PopUp, SceneManager, Close };

// One press and release, with the expected number of reports at each receiver. A zero matters as
// much as a one: it shows that the class does not use that route.
struct DeliveryCase {
    const char* name;
    Kind kind;
    bool disabled;
    // Lets a button in the DISABLE state raise ButtonClicked all the same. One case sets it, and
    // there the count goes from 0 to 1.
    bool sendActionOnDisable;
    int buttonClicked;
    int guiManager;
    std::vector<std::string> popUpCalls;
};

void PrintTo(const DeliveryCase& c, std::ostream* os) { *os << c.name; }

// Being disabled stops ButtonClicked but not the other routes: a disabled pop-up button still
// calls the panel, and the scene manager and close buttons deliver just as when enabled. "Yes" in
// the expected call is the name of the button's object.
const DeliveryCase deliveryCases[] = {
    {"Click", Kind::Click, false, false, 1, 0, {}},
    {"ClickDisabled", Kind::Click, true, false, 0, 0, {}},
    {"ClickDisabledSendingAnyway", Kind::Click, true, true, 1, 0, {}},
    {"PopUp", Kind::PopUp, false, false, 1, 0, {"ButtonTextClick Yes"}},
    {"PopUpDisabled", Kind::PopUp, true, false, 0, 0, {"ButtonTextClick Yes"}},
    {"SceneManager", Kind::SceneManager, false, false, 0, 1, {}},
    {"SceneManagerDisabled", Kind::SceneManager, true, false, 0, 1, {}},
    {"Close", Kind::Close, false, false, 0, 0, {"Close"}},
    {"CloseDisabled", Kind::Close, true, false, 0, 0, {"Close"}},
};

class UIButtonClickDeliveryTest : public TestSupport::ButtonFixture,
                                  public ::testing::WithParamInterface<DeliveryCase> {
protected:
    // Returns the base type so that one pointer in the test can hold whichever class the case asks
    // for. The panel becomes the button's parent, which is where the pop-up component sits.
    template <class B>
    UIBaseButton& Make(Platform::GameObject& panel)
    {
        return MakeButton<B>(
            "Yes", {0, 0, 0},
            [this](B& b, Platform::GameObject&) {
                b.disableIcon = disableIcon;
                b.sendActionOnDisable = GetParam().sendActionOnDisable;
            },
            &panel);
    }

    std::shared_ptr<Platform::Sprite> disableIcon = MakeSprite("disable");
};

TEST_P(UIButtonClickDeliveryTest, AReleaseDeliversTheClickAsTheClassSays)
{
    const auto& param = GetParam();
    auto& gui = AddGuiManager();
    auto& panel = Scene().CreateRoot("Panel");
    auto& popUp = panel.AddComponent<TestSupport::RecordingPopUp>();
    UIBaseButton* made = nullptr;
    // A new Kind needs its own case here; otherwise made stays null and is dereferenced just
    // below.
    switch (param.kind) {
    case Kind::Click: made = &Make<UIButtonClick>(panel); break;
    case Kind::PopUp: made = &Make<UIButtonPopUp>(panel); break;
    case Kind::SceneManager: made = &Make<UIButtonSceneManagerClick>(panel); break;
    case Kind::Close: made = &Make<UICloseButton>(panel); break;
    }
    UIBaseButton& button = *made;
    auto* drawer = button.GetGameObject().GetComponent<Platform::SpriteRenderer>();
    // The state is set before the press, so the checks that follow show that neither press nor
    // release moves a button out of DISABLE.
    if (param.disabled) {
        button.state(BUTTON_STATE::DISABLE);
    }

    Down(0, 0);
    if (param.disabled) {
        EXPECT_EQ(button.state(), BUTTON_STATE::DISABLE) << "no pressed look";
    } else {
        EXPECT_EQ(button.state(), BUTTON_STATE::ENABLE);
    }
    Up(0, 0);

    if (param.disabled) {
        EXPECT_EQ(button.state(), BUTTON_STATE::DISABLE);
        EXPECT_EQ(drawer->sprite, disableIcon);
        EXPECT_FLOAT_EQ(drawer->color.a, 0.49f);
        // The button is made at scale 1, so the disabled look is 1 x 0.9 and must survive the
        // release.
        EXPECT_FLOAT_EQ(button.GetGameObject().LocalScale().x, 0.9f);
    } else {
        EXPECT_EQ(button.state(), BUTTON_STATE::NORMAL);
    }
    EXPECT_EQ(clicked.size(), static_cast<std::size_t>(param.buttonClicked));
    EXPECT_THAT(clicked, Each(Eq(&button)));
    EXPECT_EQ(gui.senders.size(), static_cast<std::size_t>(param.guiManager));
    EXPECT_THAT(gui.senders, Each(Eq(&button)));
    EXPECT_THAT(popUp.calls, ElementsAreArray(param.popUpCalls));
}

INSTANTIATE_TEST_SUITE_P(Classes, UIButtonClickDeliveryTest, ::testing::ValuesIn(deliveryCases),
                         [](const auto& info) { return std::string(info.param.name); });

class UIButtonClickTest : public TestSupport::ButtonFixture { };

TEST_F(UIButtonClickTest, AReleaseOverAnotherColliderStillClicks)
{
    // A pan needs movement reports; a jump straight to the release has none.
    auto& button = MakeButton<UIButtonClick>("button", {0, 0, 0});
    // Gives the release something to land on, well off the button, which ends at x = 1. A lift
    // over nothing would not click.
    MakeCollider("neighbour", {3, 0, 0});
    Down(0, 0);
    Up(3, 0);
    EXPECT_THAT(clicked, ElementsAre(&button));
}

TEST_F(UIButtonClickTest, TouchesThatBeganOnAChildDoNotPressTheButton)
{
    auto& button = MakeButton<UIButtonClick>("button", {0, 0, 0});
    auto& badge = button.GetGameObject().CreateChild("badge");
    // The badge lies in front and covers x from 0.25 to 0.75, so the tap at 0.5 hits the child and
    // the tap at -0.5 hits the button itself. A click button ignores the first; a state button
    // would accept it.
    badge.SetLocalPosition({0.5f, 0, -1});
    badge.AddComponent<Platform::BoxCollider2D>().size = {0.5f, 0.5f};
    Tap(0.5f, 0);
    EXPECT_EQ(button.state(), BUTTON_STATE::NORMAL);
    EXPECT_THAT(clicked, IsEmpty());
    Tap(-0.5f, 0);
    EXPECT_THAT(clicked, ElementsAre(&button));
}

TEST_F(UIButtonClickTest, ADisabledObjectHearsNoTouches)
{
    auto& button = MakeButton<UIButtonClick>("button", {0, 0, 0});
    // This switches the component off, which differs from the DISABLE state: no touch handling
    // runs at all. The tap made meanwhile is not made up later, so one click is recorded after
    // switching on again.
    button.SetEnabled(false);
    Tap(0, 0);
    EXPECT_THAT(clicked, IsEmpty());
    button.SetEnabled(true);
    Tap(0, 0);
    EXPECT_THAT(clicked, ElementsAre(&button));
}

} // namespace
} // namespace UIButtonClickTest
