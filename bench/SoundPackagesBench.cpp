// Loading the note recordings the way the app does, from the generated assets beside the build tree
// (<build>/assets, found from <build>/bench): how long each folder takes and how much it holds in memory.

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::filesystem::path GeneratedAssets()
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::current_path() : self.parent_path()) / ".." / "assets";
}

void LoadSoundFolders(benchmark::State& state, std::vector<std::string> folders)
{
    Platform::Log::SetEchoToStderr(false);
    double bytes = 0;
    double clips = 0;
    for (auto _ : state) {
        Platform::Engine engine;
        Platform::Resources::Get().SetRoots({GeneratedAssets()});
        auto& audio = Platform::Audio::Get();
        for (const auto& folder : folders) {
            const auto loaded = audio.LoadClips(folder);
            if (!loaded || loaded->empty()) {
                state.SkipWithError(("no clips in " + folder + " under " + GeneratedAssets().string()).c_str());
                return;
            }
        }
        bytes = static_cast<double>(audio.LoadedClipBytes());
        clips = static_cast<double>(audio.LoadedClipCount());
    }
    state.counters["MiB"] = bytes / (1024.0 * 1024.0);
    state.counters["clips"] = clips;
}

// The same folder through the loader thread, as the windowed app loads it: from the request to the
// moment the last clip is handed over on the main thread.
void LoadLightOnTheLoaderThread(benchmark::State& state)
{
    Platform::Log::SetEchoToStderr(false);
    for (auto _ : state) {
        Platform::Engine engine;
        Platform::Resources::Get().SetRoots({GeneratedAssets()});
        auto& audio = Platform::Audio::Get();
        int clips = 0;
        for (const char* variant : {"Audio/Light/1", "Audio/Light/2", "Audio/Light/3"}) {
            audio.LoadClipsInBackground(variant, [&clips](const auto& clip) { clips += clip ? 1 : 0; });
        }
        audio.FinishBackgroundLoads();
        if (clips != 3 * 57) {
            state.SkipWithError("not every Light clip arrived");
            return;
        }
    }
}
BENCHMARK(LoadLightOnTheLoaderThread)->Unit(benchmark::kMillisecond);

} // namespace

// A package keeps its three variants of every note in sub-folders of its own.
BENCHMARK_CAPTURE(LoadSoundFolders, Light, std::vector<std::string>{"Audio/Light/1", "Audio/Light/2", "Audio/Light/3"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadSoundFolders, LightSlideJingle,
                  std::vector<std::string>{"Audio/Light/1", "Audio/Light/2", "Audio/Light/3", "Audio/Slide",
                                           "Audio/Jingle"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadSoundFolders, AllFour,
                  std::vector<std::string>{"Audio/Light/1", "Audio/Light/2", "Audio/Light/3", "Audio/Fuzz/1",
                                           "Audio/Fuzz/2", "Audio/Fuzz/3", "Audio/Slide", "Audio/Jingle"})
    ->Unit(benchmark::kMillisecond);
