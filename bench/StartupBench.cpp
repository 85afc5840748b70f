// Starting the play modes and switching sound packages, with sound packages on the loader thread as in
// the windowed app; the note recordings come from the page cache (the benchmark reads them repeatedly).

#include "BenchApp.h"
#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "audio/GuitarAudioManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// From nothing (a new engine, its content registered) to the end of the mode's first frame, which
// answers a touch, and on to the first frame in which all its notes are playable (for a mode that loads
// a sound package). Frames run back to back, so the loader thread shares the machine with a busy main
// thread. The reported time is the first frame's.
void ColdStartOfAMode(benchmark::State& state, const std::string& scene)
{
    Platform::Log::SetEchoToStderr(false);
    std::vector<double> firstFrame;
    std::vector<double> playable;
    std::vector<double> framesUntilPlayable;
    for (auto _ : state) {
        const auto start = Clock::now();
        Bench::App app;
        Platform::Audio::Get().SetLoadInBackground(true);
        auto& engine = app.Engine();
        if (!engine.LoadSceneImmediately(scene)) {
            state.SkipWithError(("no scene " + scene).c_str());
            return;
        }
        engine.RunFrames(1);
        const auto shown = Clock::now();
        firstFrame.push_back(Ms(shown - start));
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
        auto* manager = Quorvel::Audio::AudioManager::Instance();
        if (!manager->IsAudioSourceGroupLoaded(Quorvel::Audio::AudioSoundsGroupNames::FretSoundsGroup)) {
            continue; // the mode asks for no sound package of its own
        }
        int frames = 0;
        while (!Bench::NotesPlayable()) {
            if (Clock::now() - shown > std::chrono::seconds(5)) {
                state.SkipWithError("the notes never became playable");
                return;
            }
            engine.RunFrames(1);
            ++frames;
        }
        const auto ready = Clock::now();
        playable.push_back(Ms(ready - start));
        framesUntilPlayable.push_back(frames);
    }
    state.counters["first_frame_ms"] = Median(firstFrame);
    if (!playable.empty()) {
        state.counters["notes_playable_ms"] = Median(playable);
        state.counters["frames_until_playable"] = Median(framesUntilPlayable);
    }
}
BENCHMARK_CAPTURE(ColdStartOfAMode, Solo, std::string("SoloModeScene"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
BENCHMARK_CAPTURE(ColdStartOfAMode, Chord, std::string("ChordModeScene"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

// Solo mode at a real 60 fps while the package switches between Light and Fuzz every half second and the
// six strings play every sixth of a second (notes touched while their clips load are skipped). The
// longest frame with switching against the longest without, in the same run.
void SwitchPackagesLongestFrame(benchmark::State& state)
{
    Platform::Log::SetEchoToStderr(false);
    Bench::App app;
    Platform::Audio::Get().SetLoadInBackground(true);
    auto& engine = app.Engine();
    engine.LoadSceneImmediately("SoloModeScene");
    while (!Bench::NotesPlayable()) {
        engine.RunFrames(1);
    }
    engine.RunFor(2); // past the opening glide
    auto& guitar = Quorvel::Guitar::GameManager::Instance()->GuitarAudioManager();
    using Package = Quorvel::Guitar::GuitarAudioManager::GuitarSoundsPackage;

    const auto period = std::chrono::nanoseconds(1'000'000'000 / 60);
    const auto runPaced = [&](int frames, bool switching, std::vector<double>& times) {
        auto next = Clock::now();
        for (int f = 0; f < frames; ++f) {
            const auto start = Clock::now();
            if (switching && f % 30 == 0) {
                guitar.LoadGuitarSoundsPackage(guitar.ActiveSoundsPackage() == Package::LIGHT ? Package::FUZZ
                                                                                              : Package::LIGHT);
            }
            if (f % 10 == 0) {
                for (int string = 0; string < 6; ++string) {
                    guitar.Play({string, 5});
                }
            }
            engine.RunFrames(1);
            times.push_back(Ms(Clock::now() - start));
            next += period;
            std::this_thread::sleep_until(next);
        }
    };
    std::vector<double> steady;
    std::vector<double> switching;
    for (auto _ : state) {
        runPaced(180, false, steady);
        runPaced(360, true, switching);
    }
    state.counters["longest_frame_switching_ms"] = *std::ranges::max_element(switching);
    state.counters["median_frame_switching_ms"] = Median(switching);
    state.counters["longest_frame_steady_ms"] = *std::ranges::max_element(steady);
    state.counters["median_frame_steady_ms"] = Median(steady);
    state.counters["switches"] = 12;
}
BENCHMARK(SwitchPackagesLongestFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

// What is resident before main runs: the shared libraries as the loader maps and relocates them, and
// this binary's own pages.
const double residentAtStart = Bench::ResidentBytes();

// Resident memory of the process in solo mode once its sounds are loaded, beside the sample data it
// holds and what was resident before main. Meaningful when run alone:
// --benchmark_filter=SoloModeResidentMemory.
void SoloModeResidentMemory(benchmark::State& state)
{
    Platform::Log::SetEchoToStderr(false);
    double resident = 0;
    double clips = 0;
    double package = 0;
    for (auto _ : state) {
        Bench::App app;
        auto& engine = app.Engine();
        engine.LoadSceneImmediately("SoloModeScene");
        engine.RunFor(2);
        resident = Bench::ResidentBytes();
        clips = static_cast<double>(Platform::Audio::Get().LoadedClipBytes());
        package = 0;
        const auto* group = Quorvel::Audio::AudioManager::Instance()->GetAudioSoundsGroup(
            Quorvel::Audio::AudioSoundsGroupNames::FretSoundsGroup);
        for (const auto& sound : group->audioSourceList) {
            package += static_cast<double>(sound.audioClip->Bytes());
        }
    }
    constexpr double MiB = 1024.0 * 1024.0;
    state.counters["resident_MiB"] = resident / MiB;
    state.counters["all_clips_MiB"] = clips / MiB;
    state.counters["package_MiB"] = package / MiB;
    state.counters["resident_minus_package_MiB"] = (resident - package) / MiB;
    state.counters["resident_minus_all_clips_MiB"] = (resident - clips) / MiB;
    state.counters["resident_before_main_MiB"] = residentAtStart / MiB;
}
BENCHMARK(SoloModeResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
