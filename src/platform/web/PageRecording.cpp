/*
 * Copies the mixed sound into a buffer of fixed size and publishes the addresses of buffer and
 * count to the page's script. Those addresses hold because the vector is never resized.
 */
#include "platform/web/PageRecording.h"

#include "platform/audio/AudioRenderer.h"

#include <emscripten.h>

#include <algorithm>

namespace Platform {

PageRecording::PageRecording(AudioRenderer& renderer, double seconds)
    : renderer_(renderer),
      samples_(static_cast<std::size_t>(seconds * AudioRenderer::kSampleRate) * AudioRenderer::kChannels)
{
    renderer_.SetTap(this);
    // Statements apart: the macro would split an object literal at its commas.
    EM_ASM(
        {
            Module.quorvelSamples = $0;
            Module.quorvelSampleCount = $1;
            Module.quorvelSampleRate = $2;
            Module.quorvelChannels = $3;
        },
        samples_.data(), &count_, AudioRenderer::kSampleRate, AudioRenderer::kChannels);
}

// Unhooks the tap so the renderer, which must outlive this object, does not call into it
// afterwards.
PageRecording::~PageRecording() { renderer_.SetTap(nullptr); }

void PageRecording::Hear(const float* interleaved, int frames, std::int64_t)
{
    const auto room = samples_.size() - static_cast<std::size_t>(count_);
    // Once the buffer is full this is 0 and later sound is dropped.
    const auto taken = std::min(room, static_cast<std::size_t>(frames) * AudioRenderer::kChannels);
    std::copy_n(interleaved, taken, samples_.begin() + count_);
    count_ += static_cast<std::int32_t>(taken);
}

} // namespace Platform
