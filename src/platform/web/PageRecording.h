#pragma once

#include "platform/audio/AudioTap.h"

#include <cstdint>
#include <vector>

namespace Platform {

class AudioRenderer;

/// The page's test hook (?record=1): keeps the mixed output from the start, up to a fixed length, where
/// the page's script can read it (Module.quorvelSamples, the address of the samples; quorvelSampleCount,
/// the address of their count; quorvelSampleRate and quorvelChannels). The page's sound is mixed on its main thread, so nothing here is shared.
class PageRecording : public AudioTap {
public:
    PageRecording(AudioRenderer& renderer, double seconds);
    ~PageRecording() override;
    PageRecording(const PageRecording&) = delete;
    PageRecording& operator=(const PageRecording&) = delete;

    void Hear(const float* interleaved, int frames, std::int64_t firstFrame) override;

private:
    AudioRenderer& renderer_;
    // Its room taken at the start, so hearing never allocates.
    std::vector<float> samples_;
    std::int32_t count_ = 0;
};

} // namespace Platform
