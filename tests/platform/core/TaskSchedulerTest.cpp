/*
 * Checks when coroutine tasks started by a component run, resume and end. Worker's tasks append to
 * steps and its Update appends "update", so the order of the entries shows where in a frame a task
 * resumed. A task runs up to its first wait inside StartTask, and later frames resume it until it
 * finishes, is stopped, or its object is deactivated or destroyed.
 */
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

namespace TaskSchedulerTest {
namespace {

using namespace Platform;
using ::testing::ElementsAre;

class Worker : public Component {
public:
    std::vector<std::string> steps;
    bool flag = false;

    // Writes one tick per frame and then "done". With a count of 0 the loop is skipped, so the
    // task finishes without ever suspending.
    Task Counting(int count)
    {
        for (int i = 0; i < count; ++i) {
            steps.push_back("tick " + std::to_string(i));
            co_await NextFrame{};
        }
        steps.push_back("done");
    }
    Task SetsFlagThenClears()
    {
        flag = true;
        steps.push_back("set");
        co_await Seconds{1};
        flag = false;
        steps.push_back("cleared");
    }
    // Records the frame number on resuming, which lets a test check the exact frame on which a
    // wait ended.
    Task WaitsSeconds(double seconds)
    {
        co_await Seconds{seconds};
        steps.push_back("after " + std::to_string(Engine::Get().FrameCount()));
    }
    Task StopsItself()
    {
        steps.push_back("before stop");
        // This also stops the task that is making the call. The current step still runs on to the
        // next co_await, and the task is not resumed from there.
        StopAllTasks();
        steps.push_back("rest of the step");
        co_await NextFrame{};
        steps.push_back("never");
    }
    Task DeactivatesOwnObject()
    {
        steps.push_back("deactivating");
        // Deactivating the object ends this task too, so the co_await below is its last act.
        GetGameObject().SetActive(false);
        co_await NextFrame{};
        steps.push_back("never");
    }
    Task EndOfFrameTwice()
    {
        co_await EndOfFrame{};
        steps.push_back("end " + std::to_string(Engine::Get().FrameCount()));
        co_await EndOfFrame{};
        steps.push_back("end " + std::to_string(Engine::Get().FrameCount()));
    }

protected:
    void Update() override { steps.push_back("update"); }
};

class TaskSchedulerTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override
    {
        Frames(1); // Leave the first frame behind, so waits count from a running clock.
        worker = &Scene().CreateRoot("worker").AddComponent<Worker>();
        Frames(1);
        // Drops what the worker wrote during its first frame, so tests start with empty steps on
        // frame 2.
        worker->steps.clear();
    }
    Worker* worker = nullptr;
};

TEST_F(TaskSchedulerTest, FirstStepRunsInsideTheStartingCall)
{
    worker->StartTask(worker->Counting(2));
    EXPECT_THAT(worker->steps, ElementsAre("tick 0"));
    Frames(1);
    // Within a frame, Update comes before the task resumed from NextFrame.
    EXPECT_THAT(worker->steps, ElementsAre("tick 0", "update", "tick 1"));
    Frames(1);
    EXPECT_THAT(worker->steps, ElementsAre("tick 0", "update", "tick 1", "update", "done"));
}

TEST_F(TaskSchedulerTest, ATaskThatNeverWaitsLeavesAnEmptyHandle)
{
    const TaskHandle handle = worker->StartTask(worker->Counting(0));
    // The task was already finished when StartTask returned, so there is nothing left for a handle
    // to refer to.
    EXPECT_FALSE(handle);
    EXPECT_THAT(worker->steps, ElementsAre("done"));
    EXPECT_EQ(engine->Tasks().Count(), 0u);
}

TEST_F(TaskSchedulerTest, StoppingEndsTheTaskWhereItStands)
{
    const TaskHandle handle = worker->StartTask(worker->SetsFlagThenClears());
    EXPECT_TRUE(worker->IsTaskRunning(handle));
    worker->StopTask(handle);
    EXPECT_FALSE(worker->IsTaskRunning(handle));
    // Two seconds is longer than the task's one-second wait, so a task that survived the stop
    // would have cleared the flag by now.
    RunFor(2);
    EXPECT_TRUE(worker->flag) << "the flag the task would have cleared stays set";
    EXPECT_EQ(std::count(worker->steps.begin(), worker->steps.end(), "cleared"), 0);
}

TEST_F(TaskSchedulerTest, StopAllEndsEveryTaskOfTheComponent)
{
    worker->StartTask(worker->Counting(10));
    worker->StartTask(worker->SetsFlagThenClears());
    worker->StopAllTasks();
    // Removes "tick 0" and "set", which both tasks wrote inside StartTask before they were
    // stopped.
    worker->steps.clear();
    RunFor(2);
    for (const auto& step : worker->steps) {
        EXPECT_EQ(step, "update");
    }
}

TEST_F(TaskSchedulerTest, ATaskStoppingItselfFinishesItsStepAndNoMore)
{
    worker->StartTask(worker->StopsItself());
    Frames(2);
    EXPECT_THAT(worker->steps, ElementsAre("before stop", "rest of the step", "update", "update"));
}

TEST_F(TaskSchedulerTest, DeactivatingTheObjectEndsItsTasks)
{
    worker->StartTask(worker->Counting(10));
    worker->GetGameObject().SetActive(false);
    // Reactivating brings Update back but does not revive the task: no "tick 1" follows.
    worker->GetGameObject().SetActive(true);
    Frames(3);
    EXPECT_THAT(worker->steps, ElementsAre("tick 0", "update", "update", "update"));

    worker->steps.clear();
    worker->StartTask(worker->DeactivatesOwnObject());
    // The task switched its object off inside StartTask, so the object has to be switched on again
    // for Update to run.
    worker->GetGameObject().SetActive(true);
    Frames(2);
    EXPECT_THAT(worker->steps, ElementsAre("deactivating", "update", "update"));
}

TEST_F(TaskSchedulerTest, DestroyingTheObjectEndsItsTasks)
{
    worker->StartTask(worker->Counting(10));
    engine->Destroy(worker->GetGameObject());
    Frames(1);
    EXPECT_EQ(engine->Tasks().Count(), 0u);
}

TEST_F(TaskSchedulerTest, SecondsAreCountedOnTheFixedClock)
{
    struct Case {
        double seconds;
        // The first frame whose time reaches the start plus the wait. Half a second is 30 frames,
        // so 2 + 30 = 32; 0.51 s is 30.6 frames, which takes 31 and gives 33. A wait of 0 still
        // passes to the next frame, as 1/60 does.
        std::uint64_t resumesOnFrame;
    };
    // Started on frame 2 (t = 1/60); at 60 fps frame n runs at t = (n - 1) / 60.
    const Case cases[] = {{0.0, 3}, {1.0 / 60, 3}, {0.5, 32}, {0.51, 33}, {1.0, 62}};
    for (const auto& c : cases) {
        // Frame numbers must start over for each case. The old engine is released first because
        // the assignment below would otherwise build the new one while the old one still exists.
        // The fixture's worker dies with it, hence the local w.
        TestSupport::EngineFixture::engine.reset();
        engine = std::make_unique<Engine>();
        engine->SetFixedFrameRate(60);
        Frames(1);
        auto& w = Scene().CreateRoot("w").AddComponent<Worker>();
        Frames(1);
        w.StartTask(w.WaitsSeconds(c.seconds));
        // From frame 2 this reaches frame 72, past the latest expected resume on frame 62.
        Frames(70);
        const std::string expected = "after " + std::to_string(c.resumesOnFrame);
        EXPECT_EQ(std::count(w.steps.begin(), w.steps.end(), expected), 1) << "wait of " << c.seconds << " s";
    }
}

TEST_F(TaskSchedulerTest, EndOfFrameResumesThisFrameThenTheNext)
{
    // This frame is already complete, so the first end of frame the task can meet is that of frame
    // + 1.
    const auto frame = engine->FrameCount();
    worker->StartTask(worker->EndOfFrameTwice());
    Frames(2);
    EXPECT_THAT(
        worker->steps,
        ElementsAre("update", "end " + std::to_string(frame + 1), "update", "end " + std::to_string(frame + 2)));
}

TEST_F(TaskSchedulerTest, ATaskStartedInsideAnotherRunsItsFirstStepAtOnce)
{
    struct Nested : Component {
        std::vector<std::string> steps;
        Task Inner()
        {
            steps.push_back("inner first");
            co_await NextFrame{};
            steps.push_back("inner second");
        }
        Task Outer()
        {
            steps.push_back("outer first");
            StartTask(Inner());
            steps.push_back("outer continues");
            co_await NextFrame{};
            steps.push_back("outer second");
        }
    };
    auto& nested = Scene().CreateRoot("n").AddComponent<Nested>();
    nested.StartTask(nested.Outer());
    Frames(1);
    // The inner task reaches its wait first, yet the outer one resumes first: tasks resume here in
    // the order they were started, not the order in which they began waiting.
    EXPECT_THAT(nested.steps,
                ElementsAre("outer first", "inner first", "outer continues", "outer second", "inner second"));
}

TEST_F(TaskSchedulerTest, TasksCannotStartOnAnInactiveObject)
{
    worker->GetGameObject().SetActive(false);
    // Calling Counting merely creates the coroutine. Its body waits for StartTask, so a refused
    // start leaves steps empty.
    EXPECT_FALSE(worker->StartTask(worker->Counting(3)));
    EXPECT_TRUE(worker->steps.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Task not started: its object is inactive"), 1);
}

TEST_F(TaskSchedulerTest, NoTaskOutlivesADestroyedTree)
{
    // A sibling's last step tries to start a task on a component that is already destroyed.
    struct Starter : Component {
        Worker* target = nullptr;
        void OnDestroy() override { target->StartTask(target->Counting(100)); }
    };
    auto& root = Scene().CreateRoot("root");
    auto& worker2 = root.AddComponent<Worker>();
    root.AddComponent<Starter>().target = &worker2;
    engine->Destroy(root);
    Frames(1);
    EXPECT_EQ(engine->Tasks().Count(), 0u);
    Frames(2); // would resume a task whose owner is gone
}

TEST_F(TaskSchedulerTest, ChangesToATreeDuringItsDestructionAreSafe)
{
    struct Grower : Component {
        // Adds a component and a child while the tree is being taken down. The test puts a Grower
        // on both the root and its child, so the tree changes at two levels during the walk.
        void OnDisable() override
        {
            GetGameObject().AddComponent<Worker>();
            GetGameObject().CreateChild("late child");
        }
    };
    auto& root = Scene().CreateRoot("root");
    root.AddComponent<Grower>();
    root.CreateChild("child").AddComponent<Grower>();
    Ref<GameObject> ref(&root);
    engine->Destroy(root);
    Frames(1);
    EXPECT_FALSE(ref);
}

} // namespace
} // namespace TaskSchedulerTest
