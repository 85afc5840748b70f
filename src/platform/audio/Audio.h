#pragma once

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/ClipLoader.h"
#include "platform/core/Engine.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class AudioClip;

/// Audio layer: engine (the service face of it). From the top: guitar (GuitarAudioManager), app manager
/// (AudioManager), engine (this and AudioEngine), mixer (AudioMixer), renderer (AudioRenderer), device
/// (AudioOutput, SdlAudioDevice).
///
/// The engine's audio for the running engine: the audio engine with its mixer and sources, the audio
/// clock, sound clips by resource path, and the output the mixed sound goes to. At the end of every
/// frame it hands the frame's audio changes over and lets the output mix. Until a backend attaches an
/// output, sound is mixed in step with the frame clock and discarded. Main thread only.
class Audio : public Service {
public:
    static Audio& Get() { return Platform::Engine::Get().GetService<Audio>(); }

    Audio();
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    AudioEngine& Engine() { return engine_; }
    /// The audio clock: seconds of output produced so far.
    double DspTime() const { return engine_.DspTime(); }

    /// Sends the mixed sound to `output` from now on, in place of the current output (which is shut
    /// down first). The output is made for Engine().Renderer().
    void Attach(std::unique_ptr<AudioOutput> output);
    /// Shuts the attached output down; sound is mixed and discarded again.
    void Detach();
    /// Whether a backend's output is attached.
    bool HasOutput() const { return attached_; }
    AudioOutput& Output() { return *output_; }

    /// The clip at a resource path ("Audio/Light/E2" is Audio/Light/E2.wav), loaded once and shared
    /// until nothing else holds it and UnloadUnused runs. nullptr when there is no such file, or (with an
    /// error logged) when the file is not a readable WAV.
    std::shared_ptr<const AudioClip> LoadClip(std::string_view path);
    /// Every readable clip in a resource folder, in name order. None when no asset root has such a
    /// folder; an empty list for a folder without clips.
    std::optional<std::vector<std::shared_ptr<const AudioClip>>> LoadClips(std::string_view folder);

    /// Called on the main thread, at the start of a frame or after its updates, for each clip of a
    /// background load, in name order, then once with nullptr when the load is done.
    using ClipArrival = std::function<void(const std::shared_ptr<const AudioClip>&)>;
    /// A background load: its id (0: no such folder, nothing will arrive) and the resource paths of the
    /// clips that will arrive, in name order.
    struct BackgroundLoad {
        std::uint64_t id = 0;
        std::vector<std::string> paths;
    };
    /// The file types a clip is read from, in the order they are looked for.
    static const std::vector<std::string>& ClipExtensions();
    /// Whether the loads that may go to the loader thread (the app's sound packages) do so (the windowed
    /// app) or happen at once (headless runs and tests, which stay deterministic).
    bool LoadsInBackground() const { return loadInBackground_; }
    void SetLoadInBackground(bool background) { loadInBackground_ = background; }
    /// Loads every clip of a resource folder on the loader thread; clips already loaded are not read
    /// again. Clips that cannot be read are logged as LoadClip does and skipped.
    BackgroundLoad LoadClipsInBackground(std::string_view folder, ClipArrival arrival);
    /// Starts reading a resource folder's clips on the loader thread now, before anything asks for them;
    /// a background load that wants one of them while it is read waits for that read.
    void Prefetch(std::string_view folder);
    /// Stops a background load: nothing more of it arrives.
    void CancelLoad(std::uint64_t id);
    /// Blocks until the loader thread is idle, then delivers what it made (benchmarks and tests).
    void FinishBackgroundLoads();
    /// Forgets the clips that nothing else holds; returns how many.
    int UnloadUnused();
    std::size_t LoadedClipCount() const { return clips_.size(); }
    /// Whether a background load or a prefetch is still under way.
    bool Loading() const { return !loads_.empty() || !prefetches_.empty(); }
    /// The sample memory of the loaded clips in bytes.
    std::size_t LoadedClipBytes() const;

private:
    struct PendingLoad {
        ClipArrival arrival;
        std::vector<std::string> paths;
        std::vector<std::size_t> slots; // the folder's index of each file the loader reads
        std::vector<std::shared_ptr<const AudioClip>> clips;
        std::vector<bool> ready;
        std::size_t delivered = 0;
        bool finished = false;
    };

    void EndOfFrame();
    /// Hands the loader's results to their loads' callers, in each load's order.
    void DeliverLoads();
    /// Keeps a prefetched clip (or logs why it could not be read) and hands it to the loads waiting for it.
    void TakePrefetched(ClipLoader::Result& result);
    /// Delivers the ready prefix of one load, and its end once everything is delivered.
    void Deliver(std::uint64_t id);

    AudioEngine engine_;
    // Declared after the engine: outputs stop calling its renderer before the engine goes.
    std::unique_ptr<AudioOutput> output_;
    bool attached_ = false;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    int hook_ = 0;
    int loadHook_ = 0;
    int lateLoadHook_ = 0;
    bool loadInBackground_ = false;
    std::map<std::uint64_t, PendingLoad> loads_;
    // A prefetch's clip paths by the loader's job, and each clip still being read with the loads'
    // slots that wait for it.
    struct Waiter {
        std::uint64_t load = 0;
        std::size_t slot = 0;
    };
    std::map<std::uint64_t, std::vector<std::string>> prefetches_;
    std::map<std::string, std::vector<Waiter>, std::less<>> prefetching_;
    std::vector<ClipLoader::Result> results_;
    std::vector<std::uint64_t> readyLoads_;
    // Last: its thread ends before anything it could report to.
    ClipLoader loader_;
};

} // namespace Platform
