// One frame of solo mode while its six strings shake and note labels rise: the app's own work on the main
// thread (touch handling, the strings' shapes, the label and effect tasks, the camera), without drawing,
// and apart from it the headless mixing of that frame's sound, both from the same frames.

#include "BenchApp.h"
#include "guitar/FretNameInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

/// Plucks all six strings in view, one after another, as six quick taps of the mouse.
void PluckAllStrings()
{
    const auto* camera = Platform::Camera::Main();
    const auto centre = camera->GetGameObject().Position();
    auto& input = Platform::Input::Get();
    for (int string = 0; string < 6; ++string) {
        // Strings lie about a unit apart around the neck's middle.
        const Platform::Vector3 point{centre.x - 2.0f + 0.8f * static_cast<float>(string),
                                      (2.5f - static_cast<float>(string)) * 0.98f, 0};
        const auto screen = camera->WorldToScreenPoint(point);
        input.InjectTouch(0, Platform::TouchPhase::Began, screen);
        input.InjectTouch(0, Platform::TouchPhase::Ended, screen);
    }
}

void SoloModeFrameWhileStringsShake(benchmark::State& state)
{
    Platform::Log::SetEchoToStderr(false);
    Bench::App app;
    auto& engine = app.Engine();
    engine.LoadSceneImmediately("SoloModeScene");
    engine.RunFor(2); // past the opening glide
    if (!Platform::Camera::Main()) {
        state.SkipWithError("the solo-mode scene has no camera");
        return;
    }
    auto& output = Bench::TimedSilentOutput::Attach();

    using Clock = std::chrono::steady_clock;
    Clock::duration frames{};
    int frame = 0;
    for (auto _ : state) {
        // A new round of plucks every half second keeps every string shaking and labels rising.
        const auto start = Clock::now();
        if (frame++ % 30 == 0) {
            PluckAllStrings();
        }
        engine.RunFrames(1);
        frames += Clock::now() - start;
    }
    const auto us = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["frame_without_mixing_us"] = us(frames - output.Mixing());
    state.counters["mixing_us"] = us(output.Mixing());
    // How busy the last frame was: labels still rising.
    state.counters["labels"] = static_cast<double>(engine.FindObjectsOfType<Quorvel::Guitar::FretNameInfo>().size());
}

} // namespace

BENCHMARK(SoloModeFrameWhileStringsShake)->Unit(benchmark::kMicrosecond);
