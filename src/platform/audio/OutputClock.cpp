/*
 * Turns elapsed time into whole output frames; what Advance reports stays due until Rendered
 * records it.
 */
#include "platform/audio/OutputClock.h"

#include "platform/audio/AudioRenderer.h"

#include <algorithm>
#include <cmath>

namespace Platform {

std::int64_t OutputClock::Advance(double seconds)
{
    clockSeconds_ += std::max(0.0, seconds);
    // The small addend keeps a total just under a whole frame from being floored one short.
    const auto target = static_cast<std::int64_t>(std::floor(clockSeconds_ * AudioRenderer::kSampleRate + 1e-6));
    return std::max<std::int64_t>(0, target - framesRendered_);
}

void OutputClock::Rendered(std::int64_t frames)
{
    framesRendered_ += frames;
    clockSeconds_ = std::max(clockSeconds_, static_cast<double>(framesRendered_) / AudioRenderer::kSampleRate);
}

} // namespace Platform
