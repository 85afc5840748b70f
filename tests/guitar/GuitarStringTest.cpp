/*
 * Checks the shape of a string point by point against formulas worked out again in the tests.
 * Points() holds the computed shape and the line renderer's vertices hold what is drawn. A pluck,
 * a pull or a release rewrites the points at once, while the vertices change on the next frame, so
 * a test has to run frames before it looks at the drawing. A pluck or release starts a shake that
 * flips and shrinks at every step and ends at rest after 2.5 s. A pull holds the string,
 * trembling, until it is released.
 */
#include "guitar/GuitarStringFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace GuitarStringTest {
namespace {

using Platform::Vector2;
using Platform::Vector3;

// The solo-mode neck in the fixture runs from -30.71 to 30.71.
constexpr float SoloLength = 61.42f;

/// Pull weight of a point at x for a finger at touchX on a string of this length.
float PullWeight(float length, float touchX, float x)
{
    // Without the max, points further than half the length from the finger would get a negative
    // number that squaring turns into a bend. On the solo string the weight under the finger is
    // (30.71 / 35)^2 = 0.77, so a lift of 2 raises that point by about 1.54.
    const float w = std::max(0.0f, length * 0.5f - std::fabs(touchX - x)) / 35;
    return w * w;
}

float Tremble(float touchX, float x, float startX)
{
    // The second term grows from 0 at the start of the string and caps the sine there, so the
    // trembling does not jump beside the fixed end. With the finger at 5, a point at -8 gets
    // sin(0.1) = 0.0998, below its cap of 0.175. Right of the finger the result is negative.
    return std::min(std::sin((touchX - x) / 130), (x - startX) / 130);
}

class GuitarStringTest : public TestSupport::GuitarStringFixture { };

// ------------------------------------------------------------------------------------------- set-up

TEST_F(GuitarStringTest, SoloStringHasFiftyPointsOnItsRestLine)
{
    auto& string = OpenSolo({SoloStartX, 0, 0}, {SoloEndX, 2, 0});
    const auto& points = string.Points();
    ASSERT_EQ(points.size(), 50u);
    EXPECT_EQ(Line(string).PositionCount(), 50);
    // Fifty points enclose 49 gaps, so a step is about 1.2535 units.
    const float step = SoloLength / 49;
    for (int i = 0; i < 50; ++i) {
        const auto& p = points[static_cast<std::size_t>(i)];
        EXPECT_NEAR(p.x, SoloStartX + i * step, 1e-4f);
        EXPECT_NEAR(p.y, 2.0f * i / 49, 1e-5f);
        EXPECT_EQ(Vertex(string, i), p);
    }
    EXPECT_EQ(string.currentPointIndex(SoloStartX + 2.5f * step), 2);
    EXPECT_EQ(string.currentPointIndex(SoloStartX - 0.5f * step), 0) << "truncated towards zero";
    // Without a solo-mode camera every moving point is in the range.
    EXPECT_EQ(string.firstVisibleMovingPointIndex(), 1);
    // Point 49 is the fixed end and only 1 to 48 move, so the last index is a bound that is itself
    // left out. The chord string follows the same rule with 0 and 14.
    EXPECT_EQ(string.lastVisibleMovingPointIndex(), 49);
}

TEST_F(GuitarStringTest, ChordStringHasFifteenPointsAndAFixedSixteenthVertex)
{
    auto& string = OpenChord({0, 1, 0}, {16, 1, 0});
    ASSERT_EQ(string.Points().size(), 15u);
    ASSERT_EQ(Line(string).PositionCount(), 16);
    // The fifteen points fill vertices 0 to 14. This one has no point behind it and lies half a
    // unit past the string's end.
    EXPECT_EQ(Vertex(string, 15), (Vector3{16.5f, 1, 0}));
    EXPECT_EQ(Vertex(string, 14), (Vector3{16, 1, 0}));
    EXPECT_EQ(Line(string).material.mainTextureScale, (Vector2{0.5f, 1}));
    EXPECT_EQ(Line(string).material.mainTextureOffset, (Vector2{0, 0}));
    EXPECT_EQ(string.firstVisibleMovingPointIndex(), 0);
    EXPECT_EQ(string.lastVisibleMovingPointIndex(), 14);

    string.ChordModeTouch({4, 1});
    RunFor(0.5);
    EXPECT_EQ(Vertex(string, 15), (Vector3{16.5f, 1, 0})) << "never moves";
}

// ------------------------------------------------------------------------------------------- plucks

TEST_F(GuitarStringTest, SoloPluckBendsTheMovingPointsAndIsFirstDrawnFlipped)
{
    auto& string = OpenSolo();
    const float touchX = -3;
    string.SoloModeTouch({touchX, SoloY});
    const auto& points = string.Points();
    for (int i = 1; i < 49; ++i) {
        const float x = points[static_cast<std::size_t>(i)].x;
        // The bend at the touch itself is sin(25 / 320) = 0.078, so the point there drops from 0.5
        // to 0.422.
        EXPECT_NEAR(points[static_cast<std::size_t>(i)].y, SoloY - std::sin((x - touchX + 25) / 320), 1e-6f) << i;
        EXPECT_EQ(Vertex(string, i).y, SoloY) << "not drawn before the shake's first step";
    }
    EXPECT_EQ(points.front().y, SoloY);
    EXPECT_EQ(points.back().y, SoloY);

    Frames(1);
    for (int i = 1; i < 49; ++i) {
        const float x = points[static_cast<std::size_t>(i)].x;
        // The first step turns the bend over and shrinks it by 1.5 per second: 1 - 1.5 / 60 =
        // 0.975. The 0.078 below the rest line becomes 0.076 above it.
        EXPECT_NEAR(Vertex(string, i).y, SoloY + std::sin((x - touchX + 25) / 320) * (1 - Dt * 1.5f), 1e-6f) << i;
    }
    EXPECT_EQ(Vertex(string, 0).y, SoloY);
    EXPECT_EQ(Vertex(string, 49).y, SoloY);
}

TEST_F(GuitarStringTest, ChordPluckShapeDependsOnWhereAndHowItIsPlayed)
{
    struct Case {
        float touchX;
        bool press;
        bool nearEnd;
    };
    // The string runs from 0 to 16: a pluck within 5 of x = 16 takes the tighter shape.
    const Case cases[] = {
        {4, false, false}, {4, true, false}, {13, false, true}, {13, true, true}, {11.2f, false, true}};
    auto& string = OpenChord();
    const auto& points = string.Points();
    for (const auto& c : cases) {
        // The plucks follow each other on one string with no frame between, so each must be built
        // from the rest line and not from the shape the last one left.
        string.ChordModeTouch({c.touchX, 0}, c.press);
        const float factor = c.press ? 0.66f : 1;
        for (int i = 0; i < 14; ++i) {
            const float x = points[static_cast<std::size_t>(i)].x;
            // At a touch at 4 the bend is sin(14 / 8) / 7 = 0.141, or 0.093 when pressed. Near the
            // end it is sin(8 / 6) / 6 = 0.162. Point 0 moves here too, unlike on the solo string.
            const float bend = c.nearEnd ? std::sin((x - c.touchX + 8) / 6) / 6 : std::sin((x - c.touchX + 14) / 8) / 7;
            EXPECT_NEAR(points[static_cast<std::size_t>(i)].y, -bend * factor, 1e-6f)
                << "x " << c.touchX << " press " << c.press << " point " << i;
        }
        EXPECT_EQ(points[14].y, 0) << "the last point stays";
    }
}

// -------------------------------------------------------------------------------------------- shake

TEST_F(GuitarStringTest, ShakeFlipsAndDecaysAndEndsExactlyAtRestAfterTwoAndAHalfSeconds)
{
    auto& string = OpenSolo();
    string.SoloModeTouch({0, SoloY});
    constexpr int probe = 30;
    std::vector<float> offsets;
    int frames = 0;
    // The limit of 200 frames ends the loop if the string never comes to rest.
    while (frames < 200) {
        Frames(1);
        ++frames;
        const float offset = Vertex(string, probe).y - SoloY;
        // An exact comparison is right because shrinking alone never gives zero this soon: the
        // shake has to write the rest position itself.
        if (offset == 0) {
            break;
        }
        offsets.push_back(offset);
    }
    // 2.5 s at 60 frames per second: the string is back at rest on the 150th step (151st if the frame
    // times add up to just under 2.5).
    EXPECT_GE(frames, 150);
    EXPECT_LE(frames, 151);
    ASSERT_GT(offsets.size(), 100u);
    for (std::size_t i = 1; i < offsets.size(); ++i) {
        EXPECT_NEAR(offsets[i] / offsets[i - 1], -(1 - Dt * 1.5f), 1e-3f) << "step " << i;
    }
    // After 148 steps 0.975^148 is about 0.024 of the first offset. The return to rest is
    // therefore a cut at 2.5 s, not the natural end of the decay.
    const float shrunk = std::fabs(offsets.back() / offsets.front());
    EXPECT_GT(shrunk, 0.015f);
    EXPECT_LT(shrunk, 0.03f);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(string.Points()[static_cast<std::size_t>(i)], rest[0][static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(Vertex(string, i), rest[0][static_cast<std::size_t>(i)]) << i;
    }
    RunFor(0.5);
    EXPECT_EQ(Vertex(string, probe).y, SoloY) << "stays at rest";
}

TEST_F(GuitarStringTest, ANewPluckRestartsTheShake)
{
    auto& string = OpenSolo();
    string.SoloModeTouch({0, SoloY});
    RunFor(2.0);
    string.SoloModeTouch({5, SoloY});
    RunFor(2.0);
    EXPECT_NE(Vertex(string, 30).y, SoloY) << "2 s into the second shake, 4 s after the first pluck";
    RunFor(0.6);
    EXPECT_EQ(Vertex(string, 30).y, SoloY);
}

// --------------------------------------------------------------------------------------------- pull

TEST_F(GuitarStringTest, PullBendsTowardsTheFingerAndReturnsItsDistance)
{
    auto& string = OpenSolo();
    const float touchX = 5;
    // The pulls come one after another without a release, so each has to be measured from the rest
    // line and not from the shape already pulled.
    for (const float lift : {2.0f, -1.5f, 0.25f}) {
        const float distance = string.StringPull({touchX, SoloY + lift});
        EXPECT_FLOAT_EQ(distance, std::fabs(lift));
        const auto& points = string.Points();
        for (int i = 1; i < 49; ++i) {
            const float x = points[static_cast<std::size_t>(i)].x;
            EXPECT_NEAR(points[static_cast<std::size_t>(i)].y, SoloY + lift * PullWeight(SoloLength, touchX, x), 1e-5f)
                << "lift " << lift << " point " << i;
        }
        EXPECT_EQ(points.front().y, SoloY);
        EXPECT_EQ(points.back().y, SoloY);
    }
}

TEST_F(GuitarStringTest, PullDistanceIsMeasuredFromTheSlopedRestLine)
{
    auto& string = OpenSolo({SoloStartX, 0, 0}, {SoloEndX, 2, 0});
    // The line rises 2 over 61.42 units, which gives 1.326 at x = 10. The distance is taken
    // straight up: measured at right angles to the slope it would be 0.9995, outside the
    // tolerance.
    const auto restY = [](float x) { return (x - SoloStartX) * 2 / SoloLength; };
    EXPECT_NEAR(string.StringPull({10, restY(10) + 1}), 1, 1e-5f);
    EXPECT_NEAR(string.StringPull({-10, restY(-10)}), 0, 1e-5f);
}

TEST_F(GuitarStringTest, HeldStringTremblesWithAOneFrameFlicker)
{
    auto& string = OpenSolo();
    string.StringPull({5, SoloY + 2});
    // A copy, since the next pull rewrites the string's own points while these are still needed
    // for comparison.
    const auto pulled = string.Points();
    Frames(1);
    for (int i = 1; i < 49; ++i) {
        const float x = pulled[static_cast<std::size_t>(i)].x;
        EXPECT_NEAR(Vertex(string, i).y, pulled[static_cast<std::size_t>(i)].y + Tremble(5, x, SoloStartX), 1e-5f) << i;
    }
    // The tremble is added on one frame and left out on the next, so every second frame shows the
    // pulled shape itself.
    Frames(1);
    for (int i = 1; i < 49; ++i) {
        EXPECT_NEAR(Vertex(string, i).y, pulled[static_cast<std::size_t>(i)].y, 1e-5f) << i;
    }

    // A pan step rewrites the points; only the trembling draws them, on the next frame.
    string.StringPull({6, SoloY + 1});
    const auto moved = string.Points();
    EXPECT_NEAR(Vertex(string, 20).y, pulled[20].y, 1e-5f);
    Frames(1);
    const float x20 = moved[20].x;
    EXPECT_NEAR(Vertex(string, 20).y, moved[20].y + Tremble(6, x20, SoloStartX), 1e-5f);
    RunFor(3);
    EXPECT_NE(Vertex(string, 20).y, SoloY) << "a held string does not settle";
}

TEST_F(GuitarStringTest, FingerNearTheHeadStraightensTheStretchFromTheStart)
{
    auto& string = OpenSolo();
    const float touchX = -20;
    string.StringPull({touchX, SoloY + 1});
    const auto& points = string.Points();
    const int k = string.currentPointIndex(touchX);
    ASSERT_EQ(k, 8);
    const float atK = points[8].y;
    EXPECT_NEAR(atK, SoloY + PullWeight(SoloLength, touchX, points[8].x), 1e-5f) << "point k keeps its bend";
    // Point 8 stands 0.736 above the rest line, so points 1 to 8 climb by 0.092 each. By the plain
    // weight, point 1 would already be 0.37 high, a sharp kink beside the fixed start.
    for (int i = 1; i <= k; ++i) {
        EXPECT_NEAR(points[static_cast<std::size_t>(i)].y, SoloY + (atK - SoloY) / k * i, 1e-5f) << i;
    }
    for (int i = k + 1; i < 49; ++i) {
        const float x = points[static_cast<std::size_t>(i)].x;
        EXPECT_NEAR(points[static_cast<std::size_t>(i)].y, SoloY + PullWeight(SoloLength, touchX, x), 1e-5f) << i;
    }
}

TEST_F(GuitarStringTest, FingerWithinOnePointOfTheStartLeavesTheRampOut)
{
    auto& string = OpenSolo();
    // 0.6 is less than half a step, so the finger's index is 0. The ramp divides by that index and
    // has to be skipped, or the points would stop being finite numbers.
    const float touchX = SoloStartX + 0.6f;
    ASSERT_EQ(string.currentPointIndex(touchX), 0);
    string.StringPull({touchX, SoloY + 1});
    const auto& points = string.Points();
    EXPECT_EQ(points[0].y, SoloY);
    for (int i = 1; i < 49; ++i) {
        const float x = points[static_cast<std::size_t>(i)].x;
        ASSERT_TRUE(std::isfinite(points[static_cast<std::size_t>(i)].y)) << i;
        EXPECT_NEAR(points[static_cast<std::size_t>(i)].y, SoloY + PullWeight(SoloLength, touchX, x), 1e-5f) << i;
    }
}

TEST_F(GuitarStringTest, ReleaseShakesFromASmallAmplitudeOfThePulledShape)
{
    struct Case {
        float lift;
        float amplitude;
    };
    // The amplitude is the lift held between -0.1 and 0.1: a lift of 2 becomes 0.1, while 0.05
    // stays as it is.
    const Case cases[] = {{2, 0.1f}, {-2, -0.1f}, {0.05f, 0.05f}, {-0.04f, -0.04f}};
    for (const auto& c : cases) {
        // Open adds to this list at every load, so without the clearing index 0 would still mean
        // the first case's string.
        rest.clear();
        auto& string = OpenSolo();
        const float touchX = 4;
        string.StringPull({touchX, SoloY + c.lift});
        // These frames let the string tremble, and the expected shape below has no trace of it:
        // the release starts from the pull, not from what was last drawn.
        Frames(3);
        string.Release();
        const auto& points = string.Points();
        for (int i = 1; i < 49; ++i) {
            const float x = points[static_cast<std::size_t>(i)].x;
            EXPECT_NEAR(points[static_cast<std::size_t>(i)].y, SoloY + c.amplitude * PullWeight(SoloLength, touchX, x),
                        1e-6f)
                << "lift " << c.lift << " point " << i;
        }
        Frames(1);
        const float x = points[25].x;
        EXPECT_NEAR(Vertex(string, 25).y, SoloY - c.amplitude * PullWeight(SoloLength, touchX, x) * (1 - Dt * 1.5f),
                    1e-6f)
            << "the shake starts from there, flipped";
        RunFor(2.5);
        EXPECT_EQ(Vertex(string, 25).y, SoloY);
    }
}

TEST_F(GuitarStringTest, PullDuringAShakeStopsItAndFollowsTheFinger)
{
    auto& string = OpenSolo();
    string.SoloModeTouch({0, SoloY});
    Frames(10);
    string.StringPull({5, SoloY + 1});
    const auto& points = string.Points();
    for (int i = 1; i < 49; ++i) {
        const float x = points[static_cast<std::size_t>(i)].x;
        EXPECT_NEAR(points[static_cast<std::size_t>(i)].y, SoloY + PullWeight(SoloLength, 5, x), 1e-5f) << i;
    }
    // Two frames of trembling come back to the pulled shape: nothing of the shake is left.
    Frames(2);
    EXPECT_NEAR(Vertex(string, 30).y, points[30].y, 1e-5f);
    RunFor(3);
    // The last frame may be one with the tremble added. At point 30 that is about 0.015, which the
    // wider tolerance allows.
    EXPECT_NEAR(Vertex(string, 30).y, points[30].y, 0.05f) << "still pulled after the shake would have ended";

    string.StringPull({-3, SoloY - 1});
    for (int i = 1; i < 49; ++i) {
        const float x = points[static_cast<std::size_t>(i)].x;
        EXPECT_NEAR(points[static_cast<std::size_t>(i)].y, SoloY - PullWeight(SoloLength, -3, x), 1e-5f) << i;
    }
}

TEST_F(GuitarStringTest, UnsetStringIgnoresTouches)
{
    auto& object = Scene().CreateRoot("Loose");
    // Switched off before the string is added, so the string has no points when the touches
    // arrive. The pull then returns 0 although the finger is at y 1.
    object.SetActive(false);
    auto& string = object.AddComponent<Quorvel::Guitar::GuitarString>();
    EXPECT_EQ(string.StringPull({0, 1}), 0);
    string.Release();
    string.SoloModeTouch({0, 1});
    string.ChordModeTouch({0, 1}, true);
    EXPECT_TRUE(string.Points().empty());
}

} // namespace
} // namespace GuitarStringTest
