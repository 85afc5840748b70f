#include "platform/audio/AudioLimiter.h"

#include <algorithm>
#include <cmath>

namespace Platform {

AudioLimiter::AudioLimiter(int sampleRate, float releaseSeconds)
    : release_(std::exp(-1.0f / (releaseSeconds * static_cast<float>(sampleRate))))
{ }

void AudioLimiter::Process(float* interleaved, int frames)
{
    if (PassQuiet(interleaved, frames)) {
        return;
    }
    constexpr float range = kCeiling - kKnee;
    for (int i = 0; i < frames; ++i) {
        float& left = interleaved[2 * i];
        float& right = interleaved[2 * i + 1];
        // A non-finite sample would stick in the envelope: it becomes silence.
        left = std::isfinite(left) ? left : 0.0f;
        right = std::isfinite(right) ? right : 0.0f;
        // One envelope for both channels keeps the stereo image.
        const float peak = std::max(std::fabs(left), std::fabs(right));
        envelope_ = std::max(peak, envelope_ * release_);
        if (envelope_ > kKnee) {
            // The level the envelope's peak is bent to: continuous in value and slope at the knee, and
            // always below the ceiling.
            const float bent = kKnee + range * std::tanh((envelope_ - kKnee) / range);
            const float gain = bent / envelope_;
            left *= gain;
            right *= gain;
        }
        // The bend already keeps peaks below the ceiling; this only guards against rounding.
        left = std::clamp(left, -1.0f, 1.0f);
        right = std::clamp(right, -1.0f, 1.0f);
    }
}

bool AudioLimiter::PassQuiet(const float* interleaved, int frames)
{
    // The common case: the envelope stays below the knee and every sample is finite, so the samples pass
    // as they are (the full pass would leave them so too) and only the envelope moves.
    if (!(envelope_ <= kKnee)) {
        return false;
    }
    float envelope = envelope_;
    bool quiet = true;
    for (int i = 0; i < frames; ++i) {
        const float peak = std::max(std::fabs(interleaved[2 * i]), std::fabs(interleaved[2 * i + 1]));
        // Written so that a NaN (which compares false) or an infinity also leaves the quiet case.
        quiet = quiet && std::fabs(interleaved[2 * i]) <= kKnee && std::fabs(interleaved[2 * i + 1]) <= kKnee;
        envelope = std::max(peak, envelope * release_);
    }
    if (!quiet) {
        return false;
    }
    envelope_ = envelope;
    return true;
}

} // namespace Platform
