#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace Quorvel::Tools {

/// A ringing note as a sum of decaying sinusoids near the multiples of its fundamental, fitted to a stretch
/// of a recording and continued past it, so a sample that ends (or would loop) keeps decaying as a string
/// does: each partial at its own rate, the higher ones faster.
class PartialTail {
public:
    struct Partial {
        double frequency = 0.0; // Hz
        double amplitude = 0.0; // at the end of the fitted stretch
        double phase = 0.0;     // of the cosine at sample 0 of the recording
        double decay = 0.0;     // nepers per second
    };

    /// Fits the partials of `fundamental` Hz to the samples from `from` until `until`.
    PartialTail(std::span<const float> samples, int sampleRate, double fundamental, std::size_t from,
                std::size_t until);

    /// Replaces the samples from `until` on with the partials, faded in over the `crossfade` samples before it
    /// (where the recording and the fit agree in phase, so the join has no seam), up to `length` samples.
    void Continue(std::vector<float>& samples, std::size_t crossfade, std::size_t length) const;

    const std::vector<Partial>& Partials() const { return partials; }

private:
    int sampleRate;
    std::size_t until;
    std::vector<Partial> partials;
};

} // namespace Quorvel::Tools
