/*
 * Checks when the engine says it needs its next frame, so that a program at rest need not draw.
 * DueIn turns NextFrameDue into a distance from the current time, with 0 for at once and Never for
 * no frame wanted. The first tests cover tasks, wake-ups, input and scene loads as reasons for a
 * frame. The ambient tests then check that marked effects stop asking for frames after ten seconds
 * without input and resume when input arrives.
 */
#include "platform/core/GameObject.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/ParticleEmitter.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace FrameDemandTest {
namespace {

using namespace Platform;

// Infinity less a finite time is still infinity, so DueIn can be compared with this exactly.
constexpr double Never = std::numeric_limits<double>::infinity();

// Offers one task for each kind of wait. The looping ones do not end by themselves and last until
// StopAllTasks.
class Waiter : public Component {
public:
    Task Frames()
    {
        for (;;) {
            co_await NextFrame{};
        }
    }
    Task EndsOfFrames()
    {
        for (;;) {
            co_await EndOfFrame{};
        }
    }
    Task WaitsSeconds(double seconds) { co_await Seconds{seconds}; }
    Task Watches()
    {
        for (;;) {
            // Counts once when the task starts, before its first wait, and then once for each
            // frame it sees.
            ++checks;
            co_await AnyFrame{};
        }
    }
    int checks = 0;
};

class FrameDemandTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override
    {
        waiter = &Scene().CreateRoot("waiter").AddComponent<Waiter>();
        // Lets the new component start, so that its creation is no longer a reason for a frame
        // when a test begins.
        Frames(2);
    }
    /// How far after this frame's time the next frame is wanted (0: at once, Never: not at all).
    double DueIn() const { return engine->NextFrameDue() - engine->Time(); }

    Waiter* waiter = nullptr;
};

TEST_F(FrameDemandTest, AnEngineWithNothingMovingWantsNoFrame) { EXPECT_EQ(DueIn(), Never); }

TEST_F(FrameDemandTest, EachReasonAsksForTheFrameItNeedsAndNoLonger)
{
    struct Case {
        const char* what;
        std::function<void(Engine&, Waiter&)> start;
        double dueIn;
    };
    // The scene load has to stay last: loading replaces the scene's objects, the waiter among
    // them, and a case after it would use a component that is gone.
    const Case cases[] = {
        {"a task waiting for the next frame", [](Engine&, Waiter& w) { w.StartTask(w.Frames()); }, 0},
        {"a task waiting for the end of frames", [](Engine&, Waiter& w) { w.StartTask(w.EndsOfFrames()); }, 0},
        {"a task waiting 2 s", [](Engine&, Waiter& w) { w.StartTask(w.WaitsSeconds(2)); }, 2},
        {"a task watching whichever frame runs", [](Engine&, Waiter& w) { w.StartTask(w.Watches()); }, Never},
        {"a request for a frame", [](Engine& e, Waiter&) { e.RequestFrame(); }, 0},
        {"a wake-up in 3 s", [](Engine& e, Waiter&) { e.WakeAt(e.Time() + 3); }, 3},
        {"a wake-up already past", [](Engine& e, Waiter&) { e.WakeAt(e.Time() - 1); }, 0},
        {"input", [](Engine& e, Waiter&) { e.NoteInput(); }, 0},
        {"a scene to load", [](Engine& e, Waiter&) { e.LoadScene("Other"); }, 0},
    };
    // Registered up front because LoadScene refuses a name it does not know, and then no frame
    // would be asked for.
    engine->RegisterScene("Other", [](Platform::Scene&) {});
    for (const Case& c : cases) {
        c.start(*engine, *waiter);
        // Infinity needs its own branch: a tolerance check would subtract infinity from infinity
        // and get NaN, which fails.
        if (c.dueIn == Never) {
            EXPECT_EQ(DueIn(), Never) << c.what;
        } else {
            EXPECT_NEAR(DueIn(), c.dueIn, 1e-9) << c.what;
        }
        waiter->StopAllTasks();
        // A one-off reason is served by the frame that follows it, or by the first at its time.
        RunFor(c.dueIn == Never ? 0 : c.dueIn + 0.02);
        Frames(1);
        EXPECT_EQ(DueIn(), Never) << c.what << ", once served";
    }
}

TEST_F(FrameDemandTest, AWakeUpIsServedOnlyOnceItsTimeHasCome)
{
    engine->WakeAt(engine->Time() + 0.5);
    engine->WakeAt(engine->Time() + 0.2);
    EXPECT_NEAR(DueIn(), 0.2, 1e-9);
    RunFor(0.25);
    // An absolute time: the clock stood at 1/60 s after the two frames of SetUp, and the wake-up
    // was set 0.5 s later.
    EXPECT_NEAR(engine->NextFrameDue(), 0.5 + 1.0 / 60, 1e-9) << "the later wake-up is kept";
    RunFor(0.3);
    EXPECT_EQ(DueIn(), Never);
}

TEST_F(FrameDemandTest, ATaskWatchingFramesRunsInEveryFrameThatRuns)
{
    waiter->StartTask(waiter->Watches());
    Frames(3);
    // One check when the task starts plus one in each of the three frames.
    EXPECT_EQ(waiter->checks, 4);
}

TEST_F(FrameDemandTest, TheClockMovesOnByTimeAtRestOnlyWithoutAFixedRate)
{
    const double before = engine->Time();
    engine->AdvanceClock(5);
    EXPECT_EQ(engine->Time(), before) << "the fixed clock counts frames";
    // A rate of 0 turns the fixed clock off, after which AdvanceClock takes effect.
    engine->SetFixedFrameRate(0);
    engine->AdvanceClock(5);
    EXPECT_NEAR(engine->Time(), before + 5, 1e-9);
}

class AmbientTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override
    {
        auto& object = Scene().CreateRoot("motes");
        emitter = &object.AddComponent<ParticleEmitter>();
        emitter->playOnStart = true;
        emitter->emissionRate = 10;
        // Far longer than either test runs, so particles do not expire during the checks.
        emitter->startLifetime = 100;
        emitter->ambient = true;
        auto clip = std::make_shared<AnimationClip>("Glow", WrapMode::Loop);
        // Moves x from 0 to 1 in one second and then starts over, so the position shows whether
        // the animation is advancing.
        clip->SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve({{0, 0}, {1, 1}}));
        animation = &object.AddComponent<Animation>();
        animation->AddClip(clip);
        animation->ambient = true;
        animation->Play("Glow");
        Frames(1);
    }
    ParticleEmitter* emitter = nullptr;
    Animation* animation = nullptr;
};

TEST_F(AmbientTest, AmbientEffectsRestAfterTenSecondsWithoutInputAndWakeAtTheNext)
{
    engine->SetAmbientRest(true);
    RunFor(9.9);
    EXPECT_FALSE(engine->AmbientResting());
    EXPECT_EQ(engine->NextFrameDue(), engine->Time()) << "moving effects ask for frames";
    // 9.9 s and 0.2 s together pass the ten-second limit.
    RunFor(0.2);
    ASSERT_TRUE(engine->AmbientResting());
    Frames(1);
    const long emitted = emitter->TotalEmitted();
    const float shown = animation->GetGameObject().LocalPosition().x;
    EXPECT_EQ(engine->NextFrameDue(), Never) << "resting effects ask for none";
    // Shows that the effect froze in mid-motion; at 0 it could not be told from an animation that
    // had not moved.
    EXPECT_NE(shown, 0.0f);
    Frames(30);
    EXPECT_EQ(emitter->TotalEmitted(), emitted);
    EXPECT_EQ(animation->GetGameObject().LocalPosition().x, shown);

    engine->NoteInput();
    EXPECT_FALSE(engine->AmbientResting());
    // Half a second: time for about five particles at 10 per second, and half a turn of the
    // one-second loop, so x cannot be back at its old value.
    Frames(30);
    EXPECT_GT(emitter->TotalEmitted(), emitted);
    EXPECT_NE(animation->GetGameObject().LocalPosition().x, shown);
    EXPECT_EQ(engine->NextFrameDue(), engine->Time());
}

TEST_F(AmbientTest, WithoutRestTheEffectsNeverPause)
{
    // Twice the resting limit, with resting left at its default, which is off.
    RunFor(20);
    EXPECT_FALSE(engine->AmbientResting());
    const long emitted = emitter->TotalEmitted();
    Frames(30);
    EXPECT_GT(emitter->TotalEmitted(), emitted);
}

} // namespace
} // namespace FrameDemandTest
