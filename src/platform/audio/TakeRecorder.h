#pragma once

#include "platform/audio/AudioTap.h"
#include "platform/audio/SpscQueue.h"
#include "platform/audio/WavWriter.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace Platform {

class AudioRenderer;

/// Audio layer: renderer's side. Records what the renderer outputs to a WAV file while the app runs.
///
/// The audio thread only copies each mixed buffer into a lock-free ring; a writer thread of the
/// recorder's own drains it to the file (through libsndfile) and rewrites the header's sizes every
/// second, so that a take survives the app being killed with all but its last second readable. The
/// main thread starts and stops. If the writer falls so far behind that the ring fills, the samples
/// that do not fit are dropped and counted, never waited for.
class TakeRecorder final : public AudioTap {
public:
    /// Seconds of sound the ring holds while the writer is away.
    static constexpr int kRingSeconds = 4;
    /// How often the header's sizes are brought up to date.
    static constexpr double kHeaderSeconds = 1.0;

    /// Hears `renderer` from now on; the recorder must outlive the renderer's use of it, so it clears
    /// the tap and waits out a buffer in flight when it goes.
    explicit TakeRecorder(AudioRenderer& renderer);
    ~TakeRecorder() override;
    TakeRecorder(const TakeRecorder&) = delete;
    TakeRecorder& operator=(const TakeRecorder&) = delete;

    /// Main thread: opens `path` (16-bit PCM, the renderer's rate and channels) and records from the next
    /// buffer on; false with a reason in `error` when it cannot be written or a take is running.
    bool Start(const std::string& path, std::string& error);
    /// Main thread: stops hearing, writes what is left and closes the file; false if anything could not
    /// be written. Nothing happens when no take runs.
    bool Stop();
    bool IsRecording() const { return recording_.load(std::memory_order_relaxed); }
    /// For a renderer mixed on the main thread (an offline run): a full ring waits for the writer instead
    /// of dropping samples, so that such a take is exact however busy the machine. Never for a device.
    void SetWaitWhenFull(bool wait) { waitWhenFull_.store(wait); }

    /// The audio-clock frame of the take's first sample, once its first buffer has been heard (else -1).
    std::int64_t FirstFrame() const { return firstFrame_.load(std::memory_order_acquire); }
    /// Samples the full ring could not take.
    std::uint64_t DroppedSamples() const { return dropped_.load(std::memory_order_relaxed); }

    void Hear(const float* interleaved, int frames, std::int64_t firstFrame) override;

private:
    void WriteLoop();
    /// Writer thread: moves what the ring holds to the file.
    bool Drain();
    /// Main thread: waits (briefly) until a buffer that may have started before the tap was cleared has
    /// ended.
    void WaitForBufferInFlight();

    AudioRenderer& renderer_;
    SpscQueue<float> ring_;
    WavWriter file_;
    std::atomic<bool> recording_{false};
    // Set while Hear runs, so that Stop knows when no buffer can still be pushing.
    std::atomic<bool> hearing_{false};
    std::atomic<std::int64_t> firstFrame_{-1};
    std::atomic<std::uint64_t> dropped_{0};
    std::atomic<bool> writeFailed_{false};
    std::atomic<bool> waitWhenFull_{false};
    std::thread writer_;
    std::atomic<bool> stopWriting_ = false;
    // The writer's own scratch buffer.
    std::vector<float> chunk_;
};

} // namespace Platform
