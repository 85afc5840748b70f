#pragma once

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioRenderer.h"
#include "platform/audio/OutputClock.h"

#include <array>
#include <cstdint>

namespace Platform {

/// The output when no backend is attached: it mixes in step with the frame clock and throws the sound
/// away, so the audio clock runs, plays end and the renderer keeps taking in commands.
class SilentAudioOutput final : public AudioOutput {
public:
    explicit SilentAudioOutput(AudioRenderer& renderer) : renderer_(renderer) { }

    void EndOfFrame(double frameSeconds) override;

private:
    static constexpr int kBufferFrames = 256;

    AudioRenderer& renderer_;
    OutputClock clock_;
    std::array<float, static_cast<std::size_t>(kBufferFrames) * AudioRenderer::kChannels> scratch_{};
};

} // namespace Platform
