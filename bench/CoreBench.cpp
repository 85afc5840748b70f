#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace Platform;

namespace {

class Spinner : public Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += 0.5f * Engine::Get().DeltaTime(); }
};

class Waiter : public Component {
public:
    int wakeups = 0;
    Task Wait()
    {
        for (;;) {
            ++wakeups;
            co_await NextFrame{};
        }
    }
};

// One frame of the loop over 1,000 objects that each carry an updating component.
void FrameLoop1000Objects(benchmark::State& state)
{
    Log::SetEchoToStderr(false);
    Engine engine;
    engine.SetFixedFrameRate(60);
    for (int i = 0; i < 1000; ++i) {
        // Appended rather than "o" + std::to_string(i), which GCC 12 at -O3 flags with a false -Wrestrict.
        std::string name = "o";
        name += std::to_string(i);
        engine.CreateObject(name).AddComponent<Spinner>();
    }
    engine.Step(0);
    for (auto _ : state) {
        engine.Step(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(FrameLoop1000Objects);

// One frame that resumes 1,000 tasks waiting for the next frame.
void Resume1000WaitingTasks(benchmark::State& state)
{
    Log::SetEchoToStderr(false);
    Engine engine;
    engine.SetFixedFrameRate(60);
    auto& waiter = engine.CreateObject("waiter").AddComponent<Waiter>();
    for (int i = 0; i < 1000; ++i) {
        waiter.StartTask(waiter.Wait());
    }
    engine.Step(0);
    for (auto _ : state) {
        engine.Step(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(Resume1000WaitingTasks);

} // namespace
