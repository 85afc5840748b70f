#include "platform/audio/SilentAudioOutput.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void SilentAudioOutput::EndOfFrame(double frameSeconds)
{
    clockSeconds_ += std::max(0.0, frameSeconds);
    // Frames follow the clock's total, so short frames add up to the right length.
    const auto target = static_cast<std::int64_t>(std::floor(clockSeconds_ * AudioRenderer::kSampleRate + 1e-6));
    while (framesRendered_ < target) {
        const auto n = static_cast<int>(std::min<std::int64_t>(kBufferFrames, target - framesRendered_));
        renderer_.Render(scratch_.data(), n);
        framesRendered_ += n;
    }
}

} // namespace Platform
