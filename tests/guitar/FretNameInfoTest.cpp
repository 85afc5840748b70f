/*
 * Follows a fret label through its life: it is spawned from the pool, pops up on the next frame,
 * pauses, rises with growing speed and is recycled above the view. The tests step the engine frame
 * by frame and compare the height with the same sums worked out here. The object pool is shared
 * state, so the tests also check what it holds and that a reused label starts afresh.
 */
#include "guitar/FretNameInfo.h"
#include "app/AppFixture.h"
#include "content/templates/FretNameInfoTemplate.h"
#include "platform/core/ObjectPool.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace FretNameInfoTest {
namespace {

using Quorvel::Guitar::FretNameInfo;
using Quorvel::Guitar::FretTouchResult;

// The length of one frame in seconds, which every expected height below is built from.
constexpr float Dt = 1.0f / 60;

// A camera at y = 1 with half-height 5: the top edge of the view is at y = 6.
class FretNameInfoTest : public TestSupport::AppFixture {
protected:
    static constexpr float Top = 6;

    FretNameInfoTest()
    {
        auto& camera = Scene().CreateRoot("Main Camera");
        camera.SetPosition({0, 1, -10});
        camera.AddComponent<Platform::Camera>().orthographicSize = 5;
        Frames(1);
        label = engine->LoadTemplate(std::string(Quorvel::Content::FretNameInfoTemplatePath));
    }

    Platform::GameObject& Spawn(Platform::Vector3 at, FretTouchResult result = {0, 0})
    {
        auto& object = Platform::ObjectPool::Spawn(*label, at);
        // Init follows each spawn, also for a pooled object, and sets the text at once; the height
        // changes only on the next frame.
        object.GetComponent<FretNameInfo>()->Init(result);
        return object;
    }

    static std::string TextOf(const Platform::GameObject& object)
    {
        return object.GetComponentInChildren<Platform::TextMesh>(true)->text;
    }

    /// Frames until the label is handed back, at most `limit`; how many it took.
    int FramesUntilRecycled(const Platform::GameObject& object, int limit = 600)
    {
        int frames = 0;
        // A recycled label is recognised by being inactive; the limit keeps the test from hanging
        // if that never happens.
        while (object.ActiveSelf() && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }

    const Platform::Template* label = nullptr;
};

TEST_F(FretNameInfoTest, PopsUpAboveTheFingerOrJustBelowTheTopEdge)
{
    struct Case {
        float fingerY;
        float shownY;
    };
    const Case cases[] = {
        {0.0f, 0.75f},          // plenty of room: 0.75 above the finger
        {4.5f, 5.25f},          // 1.5 below the top: still room
        {Top - 1, Top - 0.33f}, // 1 below the top edge
        {Top - 0.1f, Top - 0.33f},
    };
    // The expected height is the lower of finger + 0.75 and Top - 0.33. A finger at 4.5 gives
    // 5.25, below the cap of 5.67, while one at 5 would give 5.75 and is held at 5.67; at 5.9 the
    // label even ends up below the finger.
    for (const auto& c : cases) {
        auto& object = Spawn({2.5f, c.fingerY, -1});
        EXPECT_FLOAT_EQ(object.Position().y, c.fingerY) << "not before the next frame";
        Frames(1);
        EXPECT_NEAR(object.Position().y, c.shownY, 1e-5f) << "finger at " << c.fingerY;
        EXPECT_FLOAT_EQ(object.Position().x, 2.5f);
        EXPECT_FLOAT_EQ(object.Position().z, -1);
        EXPECT_EQ(object.Parent(), engine->FindObject("SpecialEffectsContainer"));
        Platform::ObjectPool::Recycle(object);
    }
}

TEST_F(FretNameInfoTest, PausesThenRisesFasterEveryFrame)
{
    auto& object = Spawn({0, 0, 0});
    Frames(1);
    const float popped = object.Position().y;
    // 0.33 s of pause: 20 frames at 60 fps.
    Frames(20);
    EXPECT_FLOAT_EQ(object.Position().y, popped);
    Frames(1);
    // The speed starts at 1 and grows by the factor 1 + Dt before each move, so the first step is
    // Dt * (1 + Dt), about 0.0169 units, and not just Dt.
    float speed = 1 + Dt;
    EXPECT_NEAR(object.Position().y, popped + Dt * speed, 1e-5f);
    float expected = popped + Dt * speed;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        // Grown first and moved second, as in the first step; the other order would fall behind
        // the label a little more each frame.
        speed *= 1 + Dt;
        expected += Dt * speed;
    }
    EXPECT_NEAR(object.Position().y, expected, 1e-4f);
}

TEST_F(FretNameInfoTest, LeavesTheViewAndGoesBackToThePool)
{
    auto& object = Spawn({0, 0, 0});
    // The expected time is about 0.017 + 0.33 + 1.98 = 2.33 seconds, or roughly 140 frames, well
    // under the limit of 600.
    const int frames = FramesUntilRecycled(object);
    EXPECT_FALSE(object.ActiveSelf());
    // A frame to pop up, the 0.33 s pause, then 6.25 units at a speed close to e^t: ln(7.25) s.
    EXPECT_NEAR(frames * Dt, Dt + 0.33f + std::log(7.25f), 0.05f);
    // The label goes back once it is a full unit above the view. Its last step is at a speed of
    // about 7.25, or 0.12 units, so it overshoots by less than 0.2.
    EXPECT_GE(object.Position().y, Top + 1);
    EXPECT_LT(object.Position().y, Top + 1.2f);
    EXPECT_EQ(Platform::ObjectPool::Get().PooledCount(*label), 1u);
}

TEST_F(FretNameInfoTest, TwoLabelsRiseIndependentlyAndBothAreRecycled)
{
    auto& first = Spawn({-1, 0, 0}, {0, 0});
    // One frame to pop up and 20 of pause leave 19 frames of rising, so the first label is well on
    // its way when the second one appears.
    Frames(40);
    const float firstBefore = first.Position().y;
    auto& second = Spawn({1, 0, 0}, {1, 0});
    ASSERT_NE(&first, &second);
    Frames(1);
    EXPECT_NEAR(second.Position().y, 0.75f, 1e-5f);
    EXPECT_GT(first.Position().y, firstBefore) << "the first keeps rising";
    EXPECT_EQ(TextOf(first), "E4");
    EXPECT_EQ(TextOf(second), "B3");

    const int firstFrames = FramesUntilRecycled(first);
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_TRUE(second.ActiveSelf()) << "the second started 40 frames later";
    FramesUntilRecycled(second);
    EXPECT_FALSE(second.ActiveSelf());
    EXPECT_GT(firstFrames, 0);
    EXPECT_EQ(Platform::ObjectPool::Get().PooledCount(*label), 2u);
}

TEST_F(FretNameInfoTest, AReusedLabelStartsSlowWithItsNewText)
{
    // Fret 5 on string 0 is five semitones above the open E4, which gives A4.
    auto& first = Spawn({0, 0, 0}, {0, 5});
    EXPECT_EQ(TextOf(first), "A4");
    FramesUntilRecycled(first);

    // Outside the note table: string 6, and a negative fret on string 0.
    auto& again = Spawn({0, 0, 0}, {6, 0});
    EXPECT_EQ(&again, &first) << "taken from the pool";
    EXPECT_EQ(TextOf(again), "");
    // One frame to pop up plus the 20 frames of pause, so the next frame is the first one that
    // moves.
    Frames(1 + 20);
    const float paused = again.Position().y;
    EXPECT_NEAR(paused, 0.75f, 1e-5f);
    Frames(1);
    // A speed carried over from the label's first life, about 7.25, would make this step some 0.12
    // units instead of 0.017.
    EXPECT_NEAR(again.Position().y, paused + Dt * (1 + Dt), 1e-5f) << "speed set back to 1";

    Platform::ObjectPool::Recycle(again);
    EXPECT_EQ(TextOf(Spawn({0, 0, 0}, {0, -1})), "");
}

} // namespace
} // namespace FretNameInfoTest
