// One frame of solo mode while its six strings shake and note labels rise: the app's own work on the main
// thread (touch handling, the strings' shapes, the label and effect tasks, the camera), without drawing.

#include "content/Content.h"
#include "guitar/FretNameInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace {

std::filesystem::path SourceAssets() { return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets"; }

std::filesystem::path GeneratedAssets()
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::current_path() : self.parent_path()) / ".." / "assets";
}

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
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("quorvel-bench-" + std::to_string(std::random_device{}()));
    {
        Platform::Engine engine;
        engine.SetFixedFrameRate(60);
        Platform::Screen::Get().SetSize(1280, 720);
        Platform::Resources::Get().SetRoots({SourceAssets(), GeneratedAssets()});
        Platform::PlayerPrefs::Get().Open(dataDir);
        Quorvel::Content::RegisterAll(engine);
        engine.LoadSceneImmediately("SoloModeScene");
        engine.RunFor(2); // past the opening glide
        if (!Platform::Camera::Main()) {
            state.SkipWithError("the solo-mode scene has no camera");
            return;
        }

        int frame = 0;
        for (auto _ : state) {
            // A new round of plucks every half second keeps every string shaking and labels rising.
            if (frame++ % 30 == 0) {
                PluckAllStrings();
            }
            engine.RunFrames(1);
        }
        // How busy the last frame was: labels still rising.
        state.counters["labels"] =
            static_cast<double>(engine.FindObjectsOfType<Quorvel::Guitar::FretNameInfo>().size());
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

} // namespace

BENCHMARK(SoloModeFrameWhileStringsShake)->Unit(benchmark::kMicrosecond);
