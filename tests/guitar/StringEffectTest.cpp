/*
 * Checks the particle effect that runs along a guitar string once it is touched. The tests open
 * strings in a scene, touch one through SoloModeTouch or call Touch on its effect, then run frames
 * and read the effect's position and its emitter. Positions sampled frame by frame are reduced to
 * a list of moves, so that step lengths can be compared without regard to the frames in between.
 * The last test steps through the effects levels, which are shared state, and puts back AllOn when
 * done.
 */
#include "app/FxSettingsManager.h"
#include "guitar/GuitarStringFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace StringEffectTest {
namespace {

class StringEffectTest : public TestSupport::GuitarStringFixture {
protected:
    /// The effect's x after each frame, for `frames` frames.
    std::vector<float> TrackX(const GuitarString& string, int frames)
    {
        std::vector<float> xs;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            xs.push_back(Effect(string).GetGameObject().Position().x);
        }
        return xs;
    }

    /// The lengths of the moves in a track, leaving out the frames without one.
    static std::vector<float> Moves(float from, const std::vector<float>& xs)
    {
        std::vector<float> moves;
        for (const float x : xs) {
            // The comparison is with the last position kept, not with the start, so each entry is
            // one step. From 0, the track 0, 0, 0.4, 0.4, 0.9 gives 0.4 and 0.5.
            if (x != from) {
                moves.push_back(x - from);
                from = x;
            }
        }
        return moves;
    }
};

TEST_F(StringEffectTest, EachStringSpawnsOneIdleEffect)
{
    auto strings =
        Open("SoloModeScene", {{{SoloStartX, 1, 0}, {SoloEndX, 1, 0}}, {{SoloStartX, 0, 0}, {SoloEndX, 0, 0}}});
    ASSERT_EQ(strings.size(), 2u);
    for (auto* string : strings) {
        EXPECT_EQ(string->GetGameObject().GetComponentsInChildren<Quorvel::Guitar::StringEffect>(true).size(), 1u);
        EXPECT_FALSE(Emitter(*string).IsEmitting());
    }
}

TEST_F(StringEffectTest, ShowsUpAtTheTouchedPointInFrontOfTheString)
{
    auto& string = OpenSolo();
    string.SoloModeTouch({0, SoloY});
    const int index = string.currentPointIndex(0);
    // An assertion that ends the test, because the next line indexes the points with 24.
    ASSERT_EQ(index, 24);
    const auto& point = string.Points()[24];
    EXPECT_EQ(Effect(string).GetGameObject().Position(), (Vector3{point.x, point.y, -7}));
    EXPECT_TRUE(Emitter(string).IsEmitting());
    EXPECT_EQ(Emitter(string).emissionRate, 70);
    Frames(6);
    EXPECT_EQ(Emitter(string).emissionRate, 150) << "moving after 0.1 s";
}

TEST_F(StringEffectTest, RacesToTheEndInGrowingStepsAndStops)
{
    auto& string = OpenSolo();
    string.SoloModeTouch({0, SoloY});
    // Read before a frame runs, so that the first step counts as a move too.
    const float startX = Effect(string).GetGameObject().Position().x;
    const auto xs = TrackX(string, 180);
    const auto moves = Moves(startX, xs);
    ASSERT_GE(moves.size(), 3u);
    // Each step is 1.2 times the one before: 0.396, then 0.4752, then 0.57024.
    EXPECT_NEAR(moves[0], 0.396f, 1e-3f);
    EXPECT_NEAR(moves[1], 0.4752f, 1e-3f);
    EXPECT_NEAR(moves[2], 0.57024f, 1e-3f);
    // One move every 0.1 s: 6 frames at 60 fps.
    int firstMoveFrame = 0;
    // The loop has no bound of its own. It ends because the moves asserted above prove that some x
    // differs from startX.
    while (xs[static_cast<std::size_t>(firstMoveFrame)] == startX) {
        ++firstMoveFrame;
    }
    EXPECT_EQ(firstMoveFrame + 1, 6);
    // With the first move at index 5, index 11 holds the second. Exact equality works because
    // moves[1] came from the same subtraction of the same two floats.
    EXPECT_EQ(xs[static_cast<std::size_t>(firstMoveFrame + 6)] - xs[static_cast<std::size_t>(firstMoveFrame)],
              moves[1]);

    const auto end = Effect(string).GetGameObject().Position();
    EXPECT_FLOAT_EQ(end.x, SoloEndX) << "the last point of the string";
    EXPECT_FLOAT_EQ(end.y, SoloY);
    EXPECT_EQ(end.z, -7);
    EXPECT_FALSE(Emitter(string).IsEmitting());
    EXPECT_GT(Emitter(string).TotalEmitted(), 0);
}

TEST_F(StringEffectTest, ATouchWhileRunningMovesItBackWithoutResettingTheStep)
{
    auto& string = OpenSolo();
    string.SoloModeTouch({0, SoloY});
    Frames(6);
    const float afterFirst = Effect(string).GetGameObject().Position().x;
    ASSERT_NEAR(afterFirst - string.Points()[24].x, 0.396f, 1e-3f);

    // This touch lands on point 16, to the left of where the first step had brought the effect.
    string.SoloModeTouch({-10, SoloY});
    const float touched = string.Points()[16].x;
    EXPECT_EQ(Effect(string).GetGameObject().Position().x, touched);
    // Thirty frames leave room for five steps. The one that ends at the touched point changes no
    // x, so Moves drops it and moves[0] is the step after it.
    const auto moves = Moves(touched, TrackX(string, 30));
    ASSERT_FALSE(moves.empty());
    // The step after the touch aimed at the touch point itself; the one after goes on at 0.396 x 1.2^2.
    EXPECT_NEAR(moves[0], 0.57024f, 1e-3f);
}

TEST_F(StringEffectTest, TouchOutsideTheStringsPointsIsIgnored)
{
    auto& string = OpenSolo();
    auto& effect = Effect(string);
    const auto before = effect.GetGameObject().Position();
    for (const int index : {-1, 50, 1000}) {
        effect.Touch(index);
        EXPECT_FALSE(Emitter(string).IsEmitting()) << index;
        EXPECT_EQ(effect.GetGameObject().Position(), before) << index;
    }
    // The counter-check: a valid index starts the same emitter, so the silence above came from the
    // indices.
    effect.Touch(0);
    EXPECT_TRUE(Emitter(string).IsEmitting());
}

TEST_F(StringEffectTest, NoParticlesAtEffectsLevelsThatLeaveTheGuitarOut)
{
    using Fx = Quorvel::Guitar::FxSettingsManager;
    const auto stepTo = [](Fx::FxLevels level) {
        // The level can only be stepped, not set, so this ends only if stepping comes round to the
        // wanted level.
        while (Fx::FxLevel() != level) {
            Fx::ChangeLevel();
        }
    };
    const std::pair<Fx::FxLevels, bool> cases[] = {{Fx::FxLevels::Off, false},
                                                   {Fx::FxLevels::GuiOn, false},
                                                   {Fx::FxLevels::GuitarOn, true},
                                                   {Fx::FxLevels::AllOn, true}};
    auto& string = OpenSolo();
    for (const auto& [level, shown] : cases) {
        SCOPED_TRACE(std::string(Fx::levelStrings[static_cast<std::size_t>(level)]));
        stepTo(level);
        // An earlier case may have left the emitter running, which would hide a touch that starts
        // nothing.
        Emitter(string).Stop();
        Emitter(string).Clear();
        string.SoloModeTouch({0, SoloY});
        EXPECT_EQ(Emitter(string).IsEmitting(), shown);
    }
    // The level belongs to the class and not to this fixture, so it would otherwise carry over
    // into later tests.
    stepTo(Fx::FxLevels::AllOn);
}

} // namespace
} // namespace StringEffectTest
