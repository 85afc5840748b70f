#pragma once

#include "platform/audio/OutputClock.h"
#include "platform/audio/WavWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

class AudioRenderer;

/// Mixes the engine's renderer without a sound device, in step with a fixed clock: the headless frame
/// loop calls Advance with each frame's duration. Output is produced in device-sized buffers, so commands
/// take effect at the same buffer boundaries as with a device, and can be recorded to a WAV file.
/// Main thread only (it is the renderer's audio thread here).
class OfflineAudio {
public:
    explicit OfflineAudio(AudioRenderer& renderer, int bufferFrames = 256);
    ~OfflineAudio();
    OfflineAudio(const OfflineAudio&) = delete;
    OfflineAudio& operator=(const OfflineAudio&) = delete;

    /// Mixes the output of the next `seconds` of the clock (whole frames; the remainder carries over).
    /// Returns the frames mixed, interleaved stereo, valid until the next call.
    const std::vector<float>& Advance(double seconds);
    /// Mixes exactly `frames` frames; returns them as Advance does.
    const std::vector<float>& RenderFrames(std::int64_t frames);

    /// Starts writing everything mixed from now on to a WAV file (48 kHz stereo); logs an error and
    /// returns false if the file cannot be created.
    bool StartRecording(const std::string& path, WavSampleFormat format = WavSampleFormat::Pcm16);
    /// Finishes the file; logs an error and returns false if writing failed.
    bool StopRecording();
    bool IsRecording() const { return recorder_.IsOpen(); }

    int BufferFrames() const { return bufferFrames_; }
    std::int64_t FramesRendered() const { return clock_.FramesRendered(); }

private:
    AudioRenderer& renderer_;
    int bufferFrames_;
    OutputClock clock_;
    std::vector<float> output_;
    WavWriter recorder_;
    std::string recordPath_;
};

} // namespace Platform
