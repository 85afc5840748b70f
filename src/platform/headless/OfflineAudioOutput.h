#pragma once

#include "platform/audio/AudioOutput.h"
#include "platform/headless/OfflineAudio.h"

#include <string>

namespace Platform {

/// The headless runs' output: an offline mixer advanced by each frame's duration, so sound follows the
/// fixed frame clock exactly, optionally recorded to a WAV file.
class OfflineAudioOutput final : public AudioOutput {
public:
    OfflineAudioOutput(AudioRenderer& renderer, int bufferFrames);

    /// Attaches an offline output to the running engine's audio. With a `recordPath` everything mixed
    /// from now on is written there (48 kHz stereo, finished when the engine ends); false, with an error
    /// logged, if that file cannot be created (the output is attached all the same).
    static bool Attach(int bufferFrames, const std::string& recordPath = {});

    void EndOfFrame(double frameSeconds) override { offline_.Advance(frameSeconds); }

    OfflineAudio& Mixer() { return offline_; }

private:
    OfflineAudio offline_;
};

} // namespace Platform
