/*
 * Plays two clips on a small object tree and checks the pose after a counted number of frames.
 * Play starts a clip by name, the AnimationState from GetState holds its time and speed, and each
 * frame writes the curve values into the object, its panel and the panel's renderer. The expected
 * numbers follow from the frame count: n frames after a fresh Play make n - 1 steps, since the
 * first frame shows the starting time. The last test evaluates curves alone, without the engine.
 */
#include "platform/render/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace AnimationTest {
namespace {

using namespace Platform;

// Clips run on the fixed 60 fps clock: the frame in which a clip is played shows its current time,
// every later frame moves it by speed / 60 s.
class AnimationTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override
    {
        object = &Scene().CreateRoot("menu");
        auto& child = object->CreateChild("panel");
        child.AddComponent<SpriteRenderer>();
        // One second: the object slides from x 0 to 6, the panel fades out and is switched off at the end.
        slide = std::make_shared<AnimationClip>("slide");
        // An empty path addresses the object that carries the Animation; "panel" addresses the
        // child of that name.
        slide->SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 1, 6));
        slide->SetCurve("panel", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 1, 1, 0));
        // A step curve holds each key's value until the next key, so the panel stays active for
        // the whole second and goes off exactly at time 1.
        AnimationCurve active({{0, 1}, {1, 0}}, AnimationCurve::Interpolation::Step);
        slide->SetCurve("panel", AnimatedProperty::Active, active);
        grow = std::make_shared<AnimationClip>("grow", WrapMode::Loop);
        // Half a second long, so it wraps twice a second, with the y scale going from 1 to 2 each
        // time round.
        grow->SetCurve("", AnimatedProperty::LocalScaleY, AnimationCurve::Linear(0, 1, 0.5f, 2));
        animation = &object->AddComponent<Animation>();
        // With the automatic start off, a test's own Play call is what begins its frame count.
        animation->playAutomatically = false;
        animation->clip = slide;
        animation->AddClip(slide);
        animation->AddClip(grow);
        Frames(1);
    }

    float X() const { return object->LocalPosition().x; }
    // Find has to return the panel even while it is inactive, because tests look at it after the
    // clip has switched it off.
    GameObject& Panel() const { return *object->Find("panel"); }
    float PanelAlpha() const { return Panel().GetComponent<SpriteRenderer>()->color.a; }

    GameObject* object = nullptr;
    Animation* animation = nullptr;
    std::shared_ptr<AnimationClip> slide;
    std::shared_ptr<AnimationClip> grow;
};

TEST_F(AnimationTest, StateReportsLengthTimeAndSpeed)
{
    AnimationState* state = animation->GetState("slide");
    ASSERT_NE(state, nullptr);
    EXPECT_FLOAT_EQ(state->Length(), 1);
    EXPECT_EQ(animation->GetClipCount(), 2);
    // An unknown name gives a null state from the index operator and false from Play.
    EXPECT_EQ((*animation)["missing"], nullptr);
    EXPECT_FALSE(animation->Play("missing"));

    state->speed = 2;
    animation->Play("slide");
    Frames(16); // 15 steps of 2/60 s
    EXPECT_NEAR(state->time, 0.5f, 1e-5);
    EXPECT_NEAR(X(), 3, 1e-4);
    EXPECT_NEAR(PanelAlpha(), 0.5f, 1e-5);
}

TEST_F(AnimationTest, SetTimeJumpsThePose)
{
    animation->Play("slide");
    // The time set after Play is shown as it is by the next frame, without a step added: 6 * 0.25
    // = 1.5.
    animation->GetState("slide")->time = 0.25f;
    Frames(1);
    EXPECT_NEAR(X(), 1.5f, 1e-4);
}

TEST_F(AnimationTest, OnceClipStopsAtItsEndShowingTheEndAndRewinds)
{
    animation->Play("slide");
    // Sixty frames make 59 steps, one short of the end, so the clip still plays and the panel is
    // still on. The next frame reaches time 1.
    Frames(60);
    EXPECT_TRUE(animation->IsPlaying("slide"));
    EXPECT_TRUE(Panel().ActiveSelf());
    Frames(1);
    EXPECT_FALSE(animation->IsPlaying("slide"));
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_FLOAT_EQ(X(), 6);
    EXPECT_FALSE(Panel().ActiveSelf()) << "the active curve switches the panel off at the end";
    // Stopping at the end rewinds the state's time but not the pose, so time 0 goes together with
    // x 6.
    EXPECT_FLOAT_EQ(animation->GetState("slide")->time, 0);
    Frames(5);
    EXPECT_FLOAT_EQ(X(), 6) << "a stopped clip leaves its last pose";
}

TEST_F(AnimationTest, PlaysBackwardFromTheEnd)
{
    // How an animated menu opens: speed -1, time at the length, play.
    AnimationState* state = animation->GetState("slide");
    state->speed = -1;
    state->time = state->Length();
    // Play without a name starts the clip in the `clip` field, here slide.
    animation->Play();
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 6);
    Frames(30);
    EXPECT_NEAR(X(), 3, 1e-4);
    // At time 1 the step curve has the panel off; running backward below 1 switches it on again.
    EXPECT_TRUE(Panel().ActiveSelf());
    // Thirty more steps bring the time to 0, which is the end for a clip running backward.
    Frames(30);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1);

    // And closes: speed +1, play; it runs forward from the start.
    state->speed = 1;
    animation->Play("slide");
    Frames(31);
    EXPECT_NEAR(X(), 3, 1e-4);
}

TEST_F(AnimationTest, PlayingAClipAtTheEndItRunsIntoStartsItAgain)
{
    AnimationState* state = animation->GetState("slide");
    // At time 1 with a positive speed there is nothing left to play, so Play moves the time to 0
    // first. With a negative speed the same holds at time 0, which becomes the length.
    state->time = 1;
    animation->Play("slide");
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 0);

    // The clip must be stopped first, since playing a clip that already plays keeps its time.
    animation->Stop();
    state->speed = -1;
    state->time = 0;
    animation->Play("slide");
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 6);
}

TEST_F(AnimationTest, PlayStopsTheOtherClips)
{
    animation->Play("slide");
    Frames(10);
    animation->Play("grow", Animation::PlayMode::StopAll);
    EXPECT_FALSE(animation->IsPlaying("slide"));
    EXPECT_TRUE(animation->IsPlaying("grow"));
    EXPECT_FLOAT_EQ(animation->GetState("slide")->time, 0);
    // The stopped slide leaves x where it was. Only grow writes from here on, and it touches
    // nothing but the y scale.
    const float x = X();
    Frames(10);
    EXPECT_FLOAT_EQ(X(), x);
    EXPECT_GT(object->LocalScale().y, 1);
}

TEST_F(AnimationTest, PlayingAPlayingClipKeepsItsTime)
{
    animation->Play("slide");
    Frames(21);
    animation->Play("slide");
    // The second Play does not count as a fresh start: this frame steps from 20/60 to 21/60
    // instead of showing the current time once more.
    Frames(1);
    EXPECT_NEAR(animation->GetState("slide")->time, 21.0f / 60, 1e-5);
}

TEST_F(AnimationTest, LoopClipWrapsAround)
{
    animation->Play("grow");
    Frames(46); // 45 steps: 0.75 s, a quarter into the second loop
    EXPECT_TRUE(animation->IsPlaying("grow"));
    // 0.75 s less one loop of 0.5 s leaves 0.25 s, half way through the clip, so the scale is 1.5.
    EXPECT_NEAR(animation->GetState("grow")->time, 0.25f, 1e-5);
    EXPECT_NEAR(object->LocalScale().y, 1.5f, 1e-4);
}

TEST_F(AnimationTest, StopAndRewind)
{
    animation->Play("slide");
    Frames(20);
    animation->Rewind("slide");
    EXPECT_TRUE(animation->IsPlaying("slide"));
    // Rewind leaves the clip playing, so unlike the first frame after Play this one takes a step:
    // 6 / 60 = 0.1.
    Frames(1);
    EXPECT_NEAR(X(), 0.1f, 1e-4);
    animation->Stop("slide");
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_FLOAT_EQ(animation->GetState("slide")->time, 0);
}

TEST_F(AnimationTest, InactiveObjectDoesNotAdvance)
{
    animation->Play("slide");
    Frames(11);
    object->SetActive(false);
    Frames(30);
    object->SetActive(true);
    // Read before another frame runs: the ten steps made while active are kept and the thirty
    // inactive frames add none.
    EXPECT_NEAR(animation->GetState("slide")->time, 10.0f / 60, 1e-5);
}

TEST_F(AnimationTest, DefaultClipPlaysWhenEnabledIfAsked)
{
    // Content fills in the fields before the object goes live.
    auto tree = GameObject::Create("other");
    auto& played = tree->AddComponent<Animation>();
    // The clip is only put in the field, without AddClip, and must still be found by its name.
    // This tree has no "panel" child, so the clip's panel curves have no target, yet the object
    // itself must still move.
    played.clip = slide;
    auto& other = Scene().AddRoot(std::move(tree));
    EXPECT_TRUE(played.IsPlaying("slide"));
    Frames(31);
    EXPECT_NEAR(other.LocalPosition().x, 3, 1e-4);
}

TEST(AnimationCurve, InterpolatesBetweenKeysAndHoldsOutside)
{
    // The keys are given out of order and must be sorted by time. Before the first and after the
    // last key the curve holds that key's value.
    AnimationCurve linear({{1, 10}, {0, 0}, {2, 0}});
    EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 5);
    EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 5);
    EXPECT_FLOAT_EQ(linear.Evaluate(3), 0);
    EXPECT_FLOAT_EQ(linear.Duration(), 2);

    const AnimationCurve eased = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(eased.Evaluate(0.5f), 0.5f);
    EXPECT_LT(eased.Evaluate(0.1f), 0.1f);

    AnimationCurve step({{0, 0}, {1, 1}}, AnimationCurve::Interpolation::Step);
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 0);
    // The new value applies at the key's own time, not just after it.
    EXPECT_FLOAT_EQ(step.Evaluate(1), 1);

    linear.AddKey(1, 4);
    EXPECT_FLOAT_EQ(linear.Evaluate(1), 4) << "a key at the same time replaces the old one";
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
}

} // namespace
} // namespace AnimationTest
