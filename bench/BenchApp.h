#pragma once

// The app's content on a headless engine, as the benchmarks start it: the committed assets from the
// source tree, the generated ones from beside the build tree, the settings in a fresh temporary folder.

#include "platform/audio/AudioOutput.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/core/Engine.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace Bench {

std::filesystem::path SourceAssets();
std::filesystem::path GeneratedAssets();

/// An engine on a fixed 60 fps clock with the app's content registered; the data folder goes with it.
class App {
public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Platform::Engine& Engine() { return *engine_; }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<Platform::Engine> engine_;
};

/// The silent output, timed: how long the frames spent mixing, so a frame's own work can be told apart.
class TimedSilentOutput final : public Platform::AudioOutput {
public:
    explicit TimedSilentOutput(Platform::AudioRenderer& renderer) : silent_(renderer) { }
    /// Attaches a new one to the running engine's audio.
    static TimedSilentOutput& Attach();

    void EndOfFrame(double frameSeconds) override;
    std::chrono::steady_clock::duration Mixing() const { return mixing_; }

private:
    Platform::SilentAudioOutput silent_;
    std::chrono::steady_clock::duration mixing_{};
};

/// The notes of the active sound package are all playable.
bool NotesPlayable();

/// Resident memory of this process, in bytes.
double ResidentBytes();

} // namespace Bench
