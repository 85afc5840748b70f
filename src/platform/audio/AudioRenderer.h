#pragma once

#include "platform/audio/AudioCommand.h"
#include "platform/audio/AudioLimiter.h"
#include "platform/audio/AudioRamp.h"
#include "platform/audio/AudioTap.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/SpscQueue.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace Platform {

/// Audio layer: renderer, below the mixer and above the device: the only part that runs on the audio
/// thread.
///
/// The audio-thread side of the engine: mixes the voices of every source through the group tree into an
/// interleaved float stereo buffer at 48 kHz, then through the soft limiter.
///
/// Threading: Render runs on the audio thread (the device callback, or the main thread for offline
/// mixing) and never locks, allocates or logs. Every other member is for the main thread: it sends
/// commands, reads events, the published clock and play positions. Everything is preallocated here.
class AudioRenderer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kMaxSources = 256;
    static constexpr int kMaxVoices = 256;
    static constexpr int kMaxGroups = 64;
    static constexpr std::size_t kCommandCapacity = 4096;
    static constexpr std::size_t kEventCapacity = 4096;
    /// Mixing runs in chunks of at most this many frames; group levels are interpolated across each.
    static constexpr int kChunkFrames = 64;
    /// 5 ms: volume, pitch and group level changes are spread over this long.
    static constexpr int kSmoothFrames = 240;
    /// 3 ms: a stop or pause fades out over this long, well inside one 256-frame buffer.
    static constexpr int kStopFadeFrames = 144;
    /// 2 ms: a start in the middle of a clip, a seek and a resume fade in over this long.
    static constexpr int kStartFadeFrames = 96;

    AudioRenderer();
    AudioRenderer(const AudioRenderer&) = delete;
    AudioRenderer& operator=(const AudioRenderer&) = delete;

    /// Audio thread: applies the commands waiting, then writes the next `frames` frames to `out`
    /// (2 * frames floats, overwritten).
    void Render(float* out, int frames);

    /// Main thread: who hears each buffer once it is mixed (nullptr: nobody). The tap must outlive its
    /// use: after clearing it, wait for FramesRendered to move on before destroying the old one.
    void SetTap(AudioTap* tap) { tap_.store(tap, std::memory_order_release); }

    /// Main thread: the queue it sends commands on.
    SpscQueue<AudioCommand>& Commands() { return commands_; }
    /// Main thread: the queue it reads events from.
    SpscQueue<AudioEvent>& Events() { return events_; }
    /// Frames of output produced so far (the audio clock).
    std::int64_t FramesRendered() const { return publishedFrames_.load(std::memory_order_acquire); }
    /// Sequence number of the last command the renderer has applied and rendered.
    std::uint64_t ProcessedSequence() const { return processedSequence_.load(std::memory_order_acquire); }
    /// The play position in seconds of the slot's main voice as of the last Render, if that voice is the
    /// play `playId`.
    bool ReadPosition(int slot, std::uint32_t playId, double& seconds) const;

private:
    using Voice = AudioVoice;
    using Role = AudioVoice::Role;

    struct Source {
        bool open = false;
        bool loop = false;
        bool paused = false;
        float volume = 1;
        float pitch = 1;
        int group = -1;
        int mainVoice = -1;
    };

    struct Group {
        bool used = false;
        bool overridden = false;
        bool hasSignal = false;
        int parent = -1;
        float fromDb = 0;
        float toDb = 0;
        float overrideDb = 0;
        std::int64_t rampStart = 0;
        std::int64_t rampEnd = 0;
        float gain = 1;         // linear, at the end of the last chunk
        float lastTarget = 1;   // linear
        float slewPerFrame = 0; // fastest change allowed towards lastTarget

        float TrajectoryDb(std::int64_t frame) const;
        float LevelDb(std::int64_t frame) const { return overridden ? overrideDb : TrajectoryDb(frame); }
    };

    /// A seqlock: the renderer writes, the main thread reads a consistent pair or retries.
    struct PublishedPosition {
        std::atomic<std::uint32_t> version{0};
        std::atomic<std::uint32_t> playId{0};
        std::atomic<double> seconds{0};
    };

    void ApplyCommands();
    void Apply(const AudioCommand& command);
    void Play(const AudioCommand& command);
    void PlayOneShot(const AudioCommand& command);
    void Seek(const AudioCommand& command);
    void SetSourcePaused(int slot, bool pause);
    int AllocateVoice();
    void InitVoice(Voice& voice, const AudioClip* clip, const Source& source, double startSeconds);
    /// Turns a voice into a fading tail that no longer follows its source and reports nothing.
    void Detach(Voice& voice);
    static void BeginStop(Voice& voice);
    bool TryRetire(int index);
    void RenderChunk(float* out, int frames);
    void RenderVoice(int index, std::int64_t chunkStart, int frames);
    float* Bus(int group);
    void PublishPositions();

    SpscQueue<AudioCommand> commands_;
    SpscQueue<AudioEvent> events_;
    std::array<Voice, kMaxVoices> voices_{};
    std::array<Source, kMaxSources> sources_{};
    // Index kMaxGroups is the direct bus of sources that bypass the mixer.
    std::array<Group, kMaxGroups + 1> groups_{};
    std::array<float, kMaxGroups> chunkStartGain_{};
    std::vector<float> buses_;
    std::array<PublishedPosition, kMaxSources> positions_;
    int groupCount_ = 0;
    int nextVoice_ = 0;
    std::int64_t frame_ = 0;
    std::uint64_t lastSequence_ = 0;
    AudioRamp outputFade_;
    bool outputHeld_ = false;
    AudioLimiter limiter_;
    std::atomic<std::int64_t> publishedFrames_{0};
    std::atomic<AudioTap*> tap_{nullptr};
    std::atomic<std::uint64_t> processedSequence_{0};
};

} // namespace Platform
