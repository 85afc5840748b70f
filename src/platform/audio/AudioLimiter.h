#pragma once

namespace Platform {

/// The master output's safety stage: a peak limiter with a soft knee. Below the knee the signal passes
/// unchanged; above it the gain follows a peak envelope (instant attack, slow release) and bends the peak
/// level smoothly towards a ceiling under full scale, so loud chords never reach 1.0 and never wrap.
class AudioLimiter {
public:
    static constexpr float kKnee = 0.75f;
    static constexpr float kCeiling = 0.98f;

    explicit AudioLimiter(int sampleRate, float releaseSeconds = 0.1f);

    /// Limits interleaved stereo frames in place. Real-time safe.
    void Process(float* interleaved, int frames);

private:
    /// The pass of a chunk that stays below the knee: true if it applied (nothing to change).
    bool PassQuiet(const float* interleaved, int frames);

    float release_;
    float envelope_ = 0;
};

} // namespace Platform
