#pragma once

#include <cstdint>

namespace Platform {

class AudioRenderer;

/// Audio layer: device, the real one of windowed runs (behind SdlAudioOutput).
///
/// Plays the renderer's output through an SDL audio device: 48 kHz, stereo, 32-bit float, mixing in SDL's
/// callback on SDL's audio thread. The renderer must outlive the open device; Close (or the destructor)
/// returns only once the callback has finished. Open and Close are main-thread calls.
class SdlAudioDevice {
public:
    static constexpr int kDefaultBufferFrames = 256;

    explicit SdlAudioDevice(AudioRenderer& renderer);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    /// Opens the default output device with buffers of `bufferFrames` frames and starts it. Logs an error
    /// with SDL's reason and returns false if there is no usable device.
    bool Open(int bufferFrames = kDefaultBufferFrames);
    void Close();
    bool IsOpen() const { return device_ != 0; }
    /// The buffer size SDL granted.
    int BufferFrames() const { return bufferFrames_; }

private:
    static void Callback(void* user, std::uint8_t* stream, int length);

    AudioRenderer& renderer_;
    std::uint32_t device_ = 0;
    int bufferFrames_ = 0;
    bool subsystemStarted_ = false;
};

} // namespace Platform
