#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Gesture.h"
#include "platform/input/InputSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/sdl/SdlEventPump.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

using namespace Platform;
using Clock = SdlEventPump::Clock;

namespace {

/// An engine whose whole screen is a pad with press and release gestures, and SDL's event queue.
class TouchScene {
public:
    TouchScene()
    {
        Log::SetEchoToStderr(false);
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        Screen::Get().SetSize(1280, 720);
        auto& camera = engine.CreateObject("camera");
        camera.AddComponent<Camera>();
        camera.AddComponent<InputSource>(InputSource::Kind::Mouse);
        auto& pad = engine.CreateObject("pad");
        pad.AddComponent<BoxCollider2D>().size = {100, 100};
        pad.AddComponent<PressGesture>().Pressed.AddFunction([this](Gesture&) { reported = Clock::now(); });
        pad.AddComponent<ReleaseGesture>();
    }
    ~TouchScene() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static void Push(Uint32 type)
    {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 640;
        e.button.y = 360;
        SDL_PushEvent(&e);
    }

    Engine engine;
    SdlEventPump pump;
    Clock::time_point reported{};
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// From the moment the pump takes a mouse press from SDL's queue to the press gesture's report: the hit
// test, the touch routing and the report itself.
void TouchPulledToGestureReport(benchmark::State& state)
{
    TouchScene scene;
    for (auto _ : state) {
        TouchScene::Push(SDL_MOUSEBUTTONDOWN);
        scene.pump.PumpPending();
        state.SetIterationTime(Seconds(scene.reported - scene.pump.LastTouchArrival()));
        TouchScene::Push(SDL_MOUSEBUTTONUP);
        scene.pump.PumpPending();
    }
}
BENCHMARK(TouchPulledToGestureReport)->UseManualTime()->Unit(benchmark::kMicrosecond);

void MeasureQueuedWhileWaiting(benchmark::State& state, TouchScene& scene)
{
    for (auto _ : state) {
        std::atomic<Clock::rep> pushedAt{0};
        std::thread sender([&pushedAt] {
            std::this_thread::sleep_for(std::chrono::microseconds(1500));
            pushedAt = Clock::now().time_since_epoch().count();
            TouchScene::Push(SDL_MOUSEBUTTONDOWN);
        });
        scene.pump.PumpUntil(Clock::now() + std::chrono::milliseconds(6));
        sender.join();
        const Clock::time_point pushed{Clock::duration{pushedAt.load()}};
        state.SetIterationTime(Seconds(scene.reported - pushed));
        TouchScene::Push(SDL_MOUSEBUTTONUP);
        scene.pump.PumpPending();
    }
}

// From the moment another thread puts a press on SDL's queue, while the pump sleeps between frames,
// to the gesture's report: the wake-up of the wait as well. Without a window SDL's wait polls every
// millisecond, as it also does on systems with no wake-up of their own.
void TouchQueuedWhileWaitingToGestureReport(benchmark::State& state)
{
    TouchScene scene;
    MeasureQueuedWhileWaiting(state, scene);
}
BENCHMARK(TouchQueuedWhileWaitingToGestureReport)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same with a window shown on a window system (X11 here, e.g. under xvfb-run): SDL then sleeps
// on the window system's connection and an event wakes it at once.
void TouchQueuedWhileWaitingInWindowToGestureReport(benchmark::State& state)
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!std::getenv("DISPLAY") || (driver && std::string(driver) == "dummy") ||
        SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no window system (run under xvfb-run)");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("touch latency", 0, 0, 64, 64, SDL_WINDOW_SHOWN);
    {
        TouchScene scene;
        scene.pump.PumpUntil(Clock::now() + std::chrono::milliseconds(50)); // the window's own events
        MeasureQueuedWhileWaiting(state, scene);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(TouchQueuedWhileWaitingInWindowToGestureReport)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
