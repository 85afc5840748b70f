#pragma once

#include "platform/audio/AudioOutput.h"
#include "platform/sdl/SdlAudioDevice.h"

namespace Platform {

/// The windowed runs' output: the SDL sound device, which mixes on its own audio thread.
class SdlAudioOutput final : public AudioOutput {
public:
    explicit SdlAudioOutput(AudioRenderer& renderer) : device_(renderer) { }

    /// Opens the default sound device with buffers of `bufferFrames` frames and attaches it to the
    /// running engine's audio. False when there is no usable device (the reason is logged): sound is
    /// then mixed in step with the frame clock and discarded, so the app runs on without it.
    static bool Attach(int bufferFrames = SdlAudioDevice::kDefaultBufferFrames);

    void EndOfFrame(double) override { }
    bool MixesOnItsOwnThread() const override { return true; }

    SdlAudioDevice& Device() { return device_; }

private:
    SdlAudioDevice device_;
};

} // namespace Platform
