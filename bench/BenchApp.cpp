/*
 * Starts an engine with the app's content for the benchmarks and gives them their probes: mixing
 * time, note readiness and memory use. App sets the frame rate, screen, asset roots and settings
 * folder before it registers the content. The audio and note probes go through process-wide
 * instances, so they need an App that is still alive.
 */
#include "BenchApp.h"

#include "audio/AudioManager.h"
#include "content/Content.h"
#include "platform/audio/Audio.h"
#include "platform/core/Screen.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/Resources.h"

#include <fstream>
#include <random>
#include <system_error>
#include <unistd.h>

namespace Bench {

std::filesystem::path SourceAssets() { return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets"; }

std::filesystem::path GeneratedAssets()
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    // The parent is the folder above the executable's: /b/bench/run gives /b/bench/../assets. If
    // the link can't be read, the working directory stands in for the executable's folder.
    return (error ? std::filesystem::current_path() : self.parent_path()) / ".." / "assets";
}

App::App()
    : dataDir_(std::filesystem::temp_directory_path() / ("quorvel-bench-" + std::to_string(std::random_device{}()))),
      engine_(std::make_unique<Platform::Engine>())
{
    engine_->SetFixedFrameRate(60);
    Platform::Screen::Get().SetSize(1280, 720);
    Platform::Resources::Get().SetRoots({SourceAssets(), GeneratedAssets()});
    Platform::PlayerPrefs::Get().Open(dataDir_);
    Quorvel::Content::RegisterAll(*engine_);
}

App::~App()
{
    // Members would outlive this body, so the engine is destroyed here, before its data folder is
    // deleted.
    engine_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

TimedSilentOutput& TimedSilentOutput::Attach()
{
    auto& audio = Platform::Audio::Get();
    auto output = std::make_unique<TimedSilentOutput>(audio.Engine().Renderer());
    // Taken before the move empties the pointer; the object keeps its address, but the audio now
    // owns it, so the reference must not outlive that ownership.
    auto& attached = *output;
    audio.Attach(std::move(output));
    return attached;
}

void TimedSilentOutput::EndOfFrame(double frameSeconds)
{
    const auto start = std::chrono::steady_clock::now();
    silent_.EndOfFrame(frameSeconds);
    // Adds up wall time over all frames, so callers compare two readings to time a stretch.
    mixing_ += std::chrono::steady_clock::now() - start;
}

bool NotesPlayable()
{
    using Quorvel::Audio::AudioSoundsGroupNames;
    auto* manager = Quorvel::Audio::AudioManager::Instance();
    if (!manager || !manager->IsAudioSourceGroupLoaded(AudioSoundsGroupNames::FretSoundsGroup)) {
        return false;
    }
    // The recordings hold one clip per note from E2 to E6.
    return manager->GetAudioSoundsGroup(AudioSoundsGroupNames::FretSoundsGroup)->audioSourceList.size() >=
        3 * 57; // every variant of B1 to G6
}

double ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    // The second field counts pages: 5,000 pages of 4,096 bytes give 20,480,000. An unreadable
    // file leaves 0.
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

} // namespace Bench
