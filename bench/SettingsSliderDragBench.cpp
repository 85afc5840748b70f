// The longest frame while a finger drags the guitar volume slider of the settings panel for 2 s, one
// setting change a frame: saving on the store's writer thread (as the app does), and, for comparison,
// waiting for each save to reach the disk inside the frame, as every settings write did before.

#include "app/GameManager.h"
#include "app/Settings.h"
#include "app/SettingsPanel.h"
#include "content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/Slider.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace {

std::filesystem::path SourceAssets() { return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets"; }

std::filesystem::path BuildFolder()
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::current_path() : self.parent_path()) / "..";
}

// Waits for the save that the application manager's handler, subscribed before it, has just started.
void WaitForTheDisk() { Platform::PlayerPrefs::WaitForSaves(); }

void SettingsSliderDragLongestFrame(benchmark::State& state)
{
    const bool waitForDisk = state.range(0) == 1;
    Platform::Log::SetEchoToStderr(false);
    // On the build's own disk, not a memory file system, so that syncing costs what it costs there.
    const auto dataDir = BuildFolder() / ("bench-data-" + std::to_string(std::random_device{}()));
    {
        Platform::Engine engine;
        engine.SetFixedFrameRate(60);
        Platform::Screen::Get().SetSize(1280, 720);
        Platform::Resources::Get().SetRoots({SourceAssets(), BuildFolder() / "assets"});
        Platform::PlayerPrefs::Get().Open(dataDir);
        Quorvel::Content::RegisterAll(engine);
        auto* manager = Quorvel::Guitar::GameManager::Instance();
        manager->LoadScene(Quorvel::Guitar::GameManager::Scenes::SoloModeScene, false);
        // Past the opening glide and the loading of the guitar's sounds, which have frames of their own.
        engine.RunFor(6);
        auto* panel = Quorvel::Guitar::SettingsPanel::Instance();
        panel->Show();
        engine.RunFor(1.5);
        auto* object = panel->GetGameObject().Find("GuitarVolume/GuitarVolumeSlider/Slider");
        if (!object || !Platform::Camera::Main()) {
            state.SkipWithError("no guitar volume slider in the panel");
            return;
        }
        if (waitForDisk) {
            Quorvel::Guitar::Settings::OnSettingsChange.Add(&WaitForTheDisk);
        }
        const auto& slider = *object->GetComponent<Platform::Slider>();
        const auto* camera = Platform::Camera::Main();
        const float half = slider.trackLength * object->LossyScale().x / 2;
        const auto at = [&](float t) {
            const auto centre = object->Position();
            return camera->WorldToScreenPoint({centre.x - half + 2 * half * t, centre.y, 0});
        };
        auto& input = Platform::Input::Get();

        double longest = 0;
        double total = 0;
        long frames = 0;
        for (auto _ : state) {
            input.InjectTouch(0, Platform::TouchPhase::Began, at(0.5f));
            // 2 s at 60 frames a second, to and fro along the track: a new value every frame.
            for (int frame = 0; frame < 120; ++frame) {
                const float t = 0.5f + 0.45f * std::sin(static_cast<float>(frame) * 0.21f);
                const auto start = std::chrono::steady_clock::now();
                input.InjectTouch(0, Platform::TouchPhase::Moved, at(t));
                engine.RunFrames(1);
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                longest = std::max(longest, ms);
                total += ms;
                ++frames;
            }
            input.InjectTouch(0, Platform::TouchPhase::Ended, at(0.5f));
            engine.RunFrames(1);
        }
        if (waitForDisk) {
            Quorvel::Guitar::Settings::OnSettingsChange.Remove(&WaitForTheDisk);
        }
        state.counters["longest_frame_ms"] = longest;
        state.counters["mean_frame_ms"] = total / static_cast<double>(std::max(1L, frames));
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

} // namespace

// 0: saving on the writer thread; 1: waiting for the disk in the frame.
BENCHMARK(SettingsSliderDragLongestFrame)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);
