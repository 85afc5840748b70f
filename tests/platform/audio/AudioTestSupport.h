#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/headless/OfflineAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace AudioTest {

inline constexpr int kRate = Platform::AudioRenderer::kSampleRate;

inline std::shared_ptr<const Platform::AudioClip> Sine(double hz, int rate, double seconds, float amplitude = 0.5f,
                                                       int channels = 1)
{
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const auto v =
            static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
        for (int c = 0; c < channels; ++c) {
            samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = v;
        }
    }
    return Platform::AudioClip::FromSamples("sine", rate, channels, std::move(samples));
}

/// A constant level: interpolation reproduces it exactly, so levels read straight off the output.
inline std::shared_ptr<const Platform::AudioClip> Constant(float value, double seconds, int rate = kRate,
                                                           std::string name = "constant")
{
    return Platform::AudioClip::FromSamples(std::move(name), rate, 1,
                                            std::vector<float>(static_cast<std::size_t>(seconds * rate), value));
}

/// Rises linearly from 0 to `top` over the clip: the output level tells where in the clip playback is.
inline std::shared_ptr<const Platform::AudioClip> Ramp(double seconds, float top = 0.5f)
{
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i] = top * static_cast<float>(i) / static_cast<float>(frames);
    }
    return Platform::AudioClip::FromSamples("ramp", kRate, 1, std::move(samples));
}

/// The left channel of interleaved stereo.
inline std::vector<float> Left(const std::vector<float>& interleaved)
{
    std::vector<float> left(interleaved.size() / 2);
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] = interleaved[2 * i];
    }
    return left;
}

inline float Peak(const std::vector<float>& x, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    float peak = 0;
    for (std::size_t i = from; i < std::min(to, x.size()); ++i) {
        peak = std::max(peak, std::fabs(x[i]));
    }
    return peak;
}

/// Frequency from the rising zero crossings, interpolated between samples.
inline double MeasureFrequency(const std::vector<float>& x, std::size_t from, std::size_t to)
{
    double first = -1;
    double last = -1;
    int crossings = 0;
    for (std::size_t i = from + 1; i < std::min(to, x.size()); ++i) {
        if (x[i - 1] < 0 && x[i] >= 0) {
            const double at = static_cast<double>(i - 1) + x[i - 1] / (x[i - 1] - x[i]);
            if (first < 0) {
                first = at;
            } else {
                ++crossings;
            }
            last = at;
        }
    }
    return crossings > 0 ? crossings * kRate / (last - first) : 0.0;
}

/// The first frame at or after `from` whose magnitude exceeds `threshold`, or -1.
inline std::int64_t FirstAbove(const std::vector<float>& x, float threshold, std::size_t from = 0)
{
    for (std::size_t i = from; i < x.size(); ++i) {
        if (std::fabs(x[i]) > threshold) {
            return static_cast<std::int64_t>(i);
        }
    }
    return -1;
}

/// A headless engine and its offline mixer; Render runs one frame's Update, then mixes.
class AudioFixture : public ::testing::Test {
protected:
    /// Mixes `frames` frames after handing the main thread's changes over; returns the left channel.
    std::vector<float> Render(std::int64_t frames)
    {
        engine.Update();
        return Left(offline.RenderFrames(frames));
    }
    double Seconds(std::int64_t frames) const { return static_cast<double>(frames) / kRate; }

    Platform::AudioEngine engine;
    Platform::OfflineAudio offline{engine.Renderer()};
};

} // namespace AudioTest
