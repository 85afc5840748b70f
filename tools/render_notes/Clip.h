#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace Quorvel::Tools {

/// A mono sound clip being shaped before it is written out.
class Clip {
public:
    Clip(std::vector<float> samples, int sampleRate);

    /// Cuts the lead-in before the first sample reaching `thresholdRatio` of the peak, keeping
    /// `backOffSeconds` before it, faded in so the cut makes no click. Returns the samples cut.
    std::size_t TrimToAttack(float thresholdRatio, double backOffSeconds);
    /// Drops everything after `seconds`.
    void Truncate(double seconds);
    /// Raised-cosine fade over the last `seconds`, ending on silence.
    void FadeOut(double seconds);
    void Scale(float gain);
    /// Multiplies each sample by the gain `decibelsAt` gives for its time from the start.
    void ApplyGain(const std::function<double(double seconds)>& decibelsAt);

    float Peak() const;
    double Seconds() const;
    int SampleRate() const { return sampleRate; }
    const std::vector<float>& Samples() const { return samples; }

private:
    std::vector<float> samples;
    int sampleRate;
};

} // namespace Quorvel::Tools
