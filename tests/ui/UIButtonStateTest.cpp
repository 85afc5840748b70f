/*
 * Checks buttons that toggle on the press itself, so that moves and lifts afterwards change
 * neither state nor click count. The first group covers the plain state button: toggling, the
 * disabled state and touches on a child. The second covers the bubble variant, which plays one
 * clip on switching on and another on switching off, and which treats lists and default sprites
 * differently. Its fixture builds the button together with its animation and clips.
 */
#include "ui/UIButtonState.h"

#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"
#include "ui/ButtonFixture.h"
#include "ui/UIButtonStateBubble.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace UIButtonStateTest {
namespace {

using Quorvel::QuorvelGUI::BUTTON_STATE;
using Quorvel::QuorvelGUI::UIButtonState;
using Quorvel::QuorvelGUI::UIButtonStateBubble;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UIButtonStateTest : public TestSupport::ButtonFixture {
protected:
    std::shared_ptr<Platform::Sprite> enabledIcon = MakeSprite("enabled");
};

TEST_F(UIButtonStateTest, EachPressTogglesAndClicksAtOnce_AMoveAfterwardsUndoesNothing)
{
    auto& button = MakeButton<UIButtonState>(
        "toggle", {0, 0, 0}, [&](UIButtonState& b, Platform::GameObject&) { b.enabledIcon = enabledIcon; });
    const auto* drawer = button.GetGameObject().GetComponent<Platform::SpriteRenderer>();

    Down(0, 0);
    EXPECT_EQ(button.state(), BUTTON_STATE::ENABLE);
    EXPECT_THAT(clicked, ElementsAre(&button)) << "the click comes with the press";
    // Both moves are past the pan distance and would cancel a click button. Here the toggle has
    // already happened, so state, sprite and click count must stay as they were.
    Move(0.2f, 0);
    Move(0.6f, 0);
    Up(0.6f, 0);
    EXPECT_EQ(button.state(), BUTTON_STATE::ENABLE);
    EXPECT_EQ(drawer->sprite, enabledIcon);
    EXPECT_FLOAT_EQ(button.GetGameObject().LocalScale().x, 0.9f) << "the switched-on look stays after the release";
    EXPECT_EQ(clicked.size(), 1u);

    // The second press switches off at once: the scale returns from 0.9 to 1 and a second click is
    // recorded before the finger moves.
    Down(0, 0);
    EXPECT_EQ(button.state(), BUTTON_STATE::NORMAL);
    Move(0.2f, 0);
    Up(0.2f, 0);
    EXPECT_EQ(button.state(), BUTTON_STATE::NORMAL);
    EXPECT_EQ(drawer->sprite, shownSprite) << "the default taken at the first press";
    EXPECT_FLOAT_EQ(button.GetGameObject().LocalScale().x, 1);
    EXPECT_THAT(clicked, ElementsAre(&button, &button));
}

TEST_F(UIButtonStateTest, ALiftOverNothingKeepsTheToggle)
{
    auto& button = MakeButton<UIButtonState>("toggle", {0, 0, 0});
    Down(0, 0);
    // Lifting at (0, 4), over nothing, must not undo the press. The tap that follows toggles back
    // to NORMAL, which makes two clicks, one per press.
    Up(0, 4);
    EXPECT_EQ(button.state(), BUTTON_STATE::ENABLE);
    Tap(0, 0);
    EXPECT_EQ(button.state(), BUTTON_STATE::NORMAL);
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(UIButtonStateTest, ADisabledStateButtonNeitherTogglesNorClicks)
{
    auto& button = MakeButton<UIButtonState>("toggle", {0, 0, 0});
    // DISABLE is not part of the toggle, so a press must neither leave it nor report a click.
    button.state(BUTTON_STATE::DISABLE);
    Tap(0, 0);
    EXPECT_EQ(button.state(), BUTTON_STATE::DISABLE);
    EXPECT_THAT(clicked, IsEmpty());
}

TEST_F(UIButtonStateTest, TouchesThatBeganOnAChildStillPressAStateButton)
{
    auto& button = MakeButton<UIButtonState>("toggle", {0, 0, 0});
    auto& badge = button.GetGameObject().CreateChild("badge");
    badge.SetLocalPosition({0.5f, 0, -1});
    badge.AddComponent<Platform::BoxCollider2D>().size = {0.5f, 0.5f};
    // The badge in front covers x from 0.25 to 0.75 and takes this touch, yet the parent toggles.
    // A click button with the same child stays unpressed.
    Tap(0.5f, 0);
    EXPECT_EQ(button.state(), BUTTON_STATE::ENABLE);
}

// ---------------------------------------------------------------------------------------- bubble

class UIButtonStateBubbleTest : public UIButtonStateTest {
protected:
    /// A bubble button whose two clips swell and shrink it.
    UIButtonStateBubble& Bubble(Platform::GameObject* parent = nullptr)
    {
        return MakeButton<UIButtonStateBubble>(
            "bubble", {0, 0, 0},
            [&](UIButtonStateBubble& b, Platform::GameObject& object) {
                b.enabledIcon = enabledIcon;
                auto& animation = object.AddComponent<Platform::Animation>();
                // Keeps the clips still until a press starts one; otherwise the scale could change
                // before the first tap.
                animation.playAutomatically = false;
                // These names must match the ones the button plays. Both curves start at 1 and
                // last 0.2 seconds: the first climbs to 1.2, the second stays at 1 and so brings
                // the width back from 1.2.
                for (const auto& [name, to] : {std::pair{"ButtonBubbleIn", 1.2f}, std::pair{"ButtonBubbleOut", 1.0f}}) {
                    auto clip = std::make_shared<Platform::AnimationClip>(name);
                    clip->SetCurve("", Platform::AnimatedProperty::LocalScaleX,
                                   Platform::AnimationCurve::Linear(0, 1, 0.2f, to));
                    animation.AddClip(clip);
                }
            },
            parent);
    }
};

TEST_F(UIButtonStateBubbleTest, PressesAlternateTheInAndOutClipsAndClickEachTime)
{
    auto& bubble = Bubble();
    auto* animation = bubble.GetGameObject().GetComponent<Platform::Animation>();

    Tap(0, 0);
    EXPECT_EQ(bubble.state(), BUTTON_STATE::ENABLE);
    EXPECT_TRUE(animation->IsPlaying("ButtonBubbleIn"));
    // 0.3 seconds outlasts the 0.2 second curve, so the width has reached its end value of 1.2.
    RunFor(0.3);
    EXPECT_FLOAT_EQ(bubble.GetGameObject().LocalScale().x, 1.2f);

    Tap(0, 0);
    EXPECT_EQ(bubble.state(), BUTTON_STATE::NORMAL);
    EXPECT_TRUE(animation->IsPlaying("ButtonBubbleOut"));
    // Switching off has to stop the first clip as well as start the second, since both drive the
    // same scale.
    EXPECT_FALSE(animation->IsPlaying("ButtonBubbleIn"));
    EXPECT_THAT(clicked, ElementsAre(&bubble, &bubble));
}

TEST_F(UIButtonStateBubbleTest, APressIsNotHandedToTheListAndTakesNoDefaultSprite)
{
    auto& window = Scene().CreateRoot("List");
    window.SetLocalPosition({0, 0, 0.5f});
    window.AddComponent<Platform::BoxCollider2D>().size = {4, 4};
    auto& listView = window.AddComponent<TestSupport::NotingListView>();
    auto& bubble = Bubble(&window.CreateChild("Rows"));
    const auto* drawer = bubble.GetGameObject().GetComponent<Platform::SpriteRenderer>();
    // One frame lets the start step run, so the empty call list below is not simply due to a list
    // that has yet to be found.
    Frames(1);

    Tap(0, 0);
    EXPECT_EQ(drawer->sprite, enabledIcon);
    Tap(0, 0);
    EXPECT_EQ(drawer->sprite, nullptr) << "no default was taken, so NORMAL shows none";
    EXPECT_THAT(listView.calls, IsEmpty());

    // The calls were empty up to here, so the single entry comes from the move: 0.2 units is
    // written as x=2. Neither the press nor the release adds one, whereas a plain state button
    // reports both.
    Down(0, 0);
    Move(0.2f, 0);
    Up(0.2f, 0);
    EXPECT_THAT(listView.calls, ElementsAre("UnblockListMoving onTouch x=2")) << "moves still reach the list";
}

} // namespace
} // namespace UIButtonStateTest
