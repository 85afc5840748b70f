/*
 * Edits a buffer of float samples in place and reads its peak and length. Times arrive in seconds
 * and become sample counts through the sample rate, rounded down. Each call works on the buffer as
 * the last one left it, so a fade-out made before Truncate can be cut away again.
 */
#include "Clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorvel::Tools {

namespace {

// One decibel as a natural-log amplitude factor.
constexpr double DECIBEL = std::numbers::ln10 / 20.0;

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1, level at both ends so that a fade starts and stops without a
// kink.
float RaisedCosine(double position) { return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * position)); }

} // namespace

Clip::Clip(std::vector<float> samples, int sampleRate) : samples(std::move(samples)), sampleRate(sampleRate) { }

std::size_t Clip::TrimToAttack(float thresholdRatio, double backOffSeconds)
{
    const float threshold = thresholdRatio * Peak();
    const auto attack =
        std::find_if(samples.begin(), samples.end(), [threshold](float s) { return std::fabs(s) >= threshold; });
    const auto backOff = static_cast<std::ptrdiff_t>(backOffSeconds * sampleRate);
    // The back-off shrinks to what lies before the attack: with 44 samples of it, an attack at 100
    // starts the clip at 56, one at 30 at 0.
    const auto start = std::max(samples.begin(), attack - std::min(backOff, attack - samples.begin()));
    const auto fadeLength = attack - start;
    const auto cut = static_cast<std::size_t>(start - samples.begin());
    // Erasing invalidates attack and start, so the fade length and the cut are worked out
    // beforehand.
    samples.erase(samples.begin(), start);
    for (std::ptrdiff_t i = 0; i < fadeLength; ++i) {
        samples[static_cast<std::size_t>(i)] *= RaisedCosine(static_cast<double>(i) / static_cast<double>(fadeLength));
    }
    return cut;
}

void Clip::Truncate(double seconds)
{
    const auto length = static_cast<std::size_t>(seconds * sampleRate);
    if (samples.size() > length) {
        samples.resize(length);
    }
}

void Clip::FadeOut(double seconds)
{
    // A fade longer than the clip covers the whole clip.
    const auto length = std::min(samples.size(), static_cast<std::size_t>(seconds * sampleRate));
    const auto first = samples.size() - length;
    for (std::size_t i = 0; i < length; ++i) {
        // Runs from 1 down to exactly 0 on the last sample.
        const double remaining =
            length > 1 ? static_cast<double>(length - 1 - i) / static_cast<double>(length - 1) : 0.0;
        samples[first + i] *= RaisedCosine(remaining);
    }
}

void Clip::Scale(float gain)
{
    for (float& s : samples) {
        s *= gain;
    }
}

void Clip::ApplyGain(const std::function<double(double seconds)>& decibelsAt)
{
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Equals 10 to the power dB / 20: -20 dB multiplies by 0.1.
        samples[i] *= static_cast<float>(std::exp(decibelsAt(static_cast<double>(i) / sampleRate) * DECIBEL));
    }
}

float Clip::Peak() const
{
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

double Clip::Seconds() const { return static_cast<double>(samples.size()) / sampleRate; }

} // namespace Quorvel::Tools
