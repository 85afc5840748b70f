/*
 * Checks how a drop-down menu button drives the animation on its parent toolbar. A press flips the
 * open state and starts the clip, backward to open and forward to close, while the click is
 * reported separately on release. The fixture builds the toolbar with its clip first and then adds
 * the button beneath it; the tests watch the button's state, the clip's state and the menu item
 * that the clip moves.
 */
#include "ui/UIAnimatedButtonClick.h"

#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"
#include "ui/ButtonFixture.h"
#include "ui/UIDownMenuButton.h"

#include <gmock/gmock.h>

#include <memory>

namespace UIAnimatedButtonClickTest {
namespace {

using Quorvel::Guitar::UIDownMenuButton;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A toolbar whose animation slides its drop-down menu: the clip starts with the menu open (its item
// shown, at y 0) and ends with it closed (item hidden, at y 1), so opening plays it backward.
class UIAnimatedButtonClickTest : public TestSupport::ButtonFixture {
protected:
    UIAnimatedButtonClickTest()
    {
        gui = &AddGuiManager();
        auto toolbar = Platform::GameObject::Create("Toolbar");
        auto& animation = toolbar->AddComponent<Platform::Animation>();
        // The menu must move only when the button says so; played by itself, the clip would begin
        // by showing the item.
        animation.playAutomatically = false;
        auto clip = std::make_shared<Platform::AnimationClip>("DownMenuSlide");
        // With step interpolation the item stays active from 0 until 0.5 and is hidden only at the
        // very end, so it remains visible while it slides.
        clip->SetCurve("DownMenuButtons/Item", Platform::AnimatedProperty::Active,
                       Platform::AnimationCurve({{0, 1}, {0.5f, 0}}, Platform::AnimationCurve::Interpolation::Step));
        clip->SetCurve("DownMenuButtons/Item", Platform::AnimatedProperty::LocalPositionY,
                       Platform::AnimationCurve::Linear(0, 0, 0.5f, 1));
        clip->SetLength(0.5f);
        animation.clip = clip;
        toolbar->CreateChild("DownMenuButtons").CreateChild("Item");
        toolbarObject = &engine->AddTree(std::move(toolbar));
        button = &MakeButton<UIDownMenuButton>("DownMenuButton", {0, 0, 0}, {}, toolbarObject);
        item = toolbarObject->Find("DownMenuButtons/Item");
        clipState = toolbarObject->GetComponent<Platform::Animation>()->GetState("DownMenuSlide");
    }

    bool ItemShown() const { return item->ActiveSelf(); }

    TestSupport::RecordingGuiManager* gui = nullptr;
    Platform::GameObject* toolbarObject = nullptr;
    UIDownMenuButton* button = nullptr;
    Platform::GameObject* item = nullptr;
    Platform::AnimationState* clipState = nullptr;
};

// Neither the fixture's constructor nor this test runs a frame, so the closed state has to be in
// place as soon as the button goes live.
TEST_F(UIAnimatedButtonClickTest, TheMenuStartsClosed)
{
    EXPECT_FALSE(ItemShown());
    EXPECT_FALSE(button->IsOpen());
}

TEST_F(UIAnimatedButtonClickTest, TheFirstPressPlaysTheClipBackwardFromItsEnd_TheSecondForward)
{
    ASSERT_NE(clipState, nullptr);
    Tap(0, 0);
    EXPECT_TRUE(button->IsOpen());
    EXPECT_EQ(clipState->speed, -1);
    // Playing backward has to begin at the clip's end, 0.5; from time 0 there would be nothing
    // left to play.
    EXPECT_FLOAT_EQ(clipState->time, 0.5f);
    EXPECT_TRUE(clipState->IsPlaying());
    EXPECT_THAT(gui->senders, ElementsAre(button)) << "the release clicks too";
    Frames(1);
    EXPECT_NEAR(item->LocalPosition().y, 1, 1e-4f) << "the first frame shows the clip's end";
    // 0.6 seconds outlasts the 0.5 second clip, so the item has come to rest at y 0.
    RunFor(0.6);
    EXPECT_TRUE(ItemShown());
    EXPECT_NEAR(item->LocalPosition().y, 0, 1e-4f);

    Tap(0, 0);
    EXPECT_FALSE(button->IsOpen());
    EXPECT_EQ(clipState->speed, 1);
    RunFor(0.6);
    EXPECT_FALSE(ItemShown());
    EXPECT_NEAR(item->LocalPosition().y, 1, 1e-4f);
    EXPECT_THAT(gui->senders, ElementsAre(button, button));
}

TEST_F(UIAnimatedButtonClickTest, APressThatDragsStillTogglesButDoesNotClick)
{
    Down(0, 0);
    // A move of 0.3 units is 30 pixels and stays on the button, which reaches 1 unit from its
    // centre. The click is thus lost to the drag, not to leaving the button.
    Move(0.3f, 0);
    Up(0.3f, 0);
    EXPECT_TRUE(button->IsOpen());
    EXPECT_THAT(gui->senders, IsEmpty());
}

TEST_F(UIAnimatedButtonClickTest, RewindClosesAnOpenMenuAndLeavesAClosedOneAlone)
{
    // On a closed menu a rewind must not start the clip, or the item would flash open and slide
    // shut again.
    button->RewindAnimation();
    EXPECT_FALSE(button->IsOpen());
    EXPECT_FALSE(clipState->IsPlaying());
    RunFor(0.6);
    EXPECT_FALSE(ItemShown());

    Tap(0, 0);
    RunFor(0.6);
    ASSERT_TRUE(ItemShown());
    button->RewindAnimation();
    EXPECT_FALSE(button->IsOpen());
    // Closing by rewind plays forward, just as a second press does, so the item slides back to y 1
    // and is then hidden.
    EXPECT_EQ(clipState->speed, 1);
    EXPECT_TRUE(clipState->IsPlaying());
    RunFor(0.6);
    EXPECT_FALSE(ItemShown());

    Tap(0, 0);
    EXPECT_TRUE(button->IsOpen()) << "after a rewind the next press opens again";
}

} // namespace
} // namespace UIAnimatedButtonClickTest
