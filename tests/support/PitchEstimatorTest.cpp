/*
 * Tests the pitch estimator on synthetic tones of known frequency, so that the error can be stated
 * in cents. HarmonicTone builds the samples, EstimateFrequency measures them, and CentsBetween
 * compares the result with the key's equal-tempered pitch. Noise covers the case without a result,
 * and the last test checks the pitch helpers the others rely on.
 */
#include "support/PitchEstimator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace PitchEstimatorTest {
namespace {

using TestSupport::CentsBetween;
using TestSupport::EqualTemperedFrequency;
using TestSupport::EstimateFrequency;

constexpr double RATE = 44100.0;

// A plucked-string stand-in: eight decaying partials of strength 1/n, the odd ones scaled by `oddPartials`.
std::vector<float> HarmonicTone(double frequency, double seconds, double oddPartials = 1.0)
{
    std::vector<float> out(static_cast<std::size_t>(seconds * RATE));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        double s = 0.0;
        for (int n = 1; n <= 8; ++n) {
            // Leaves out partials at or above half the sample rate, which would fold back as false
            // lower tones.
            if (n * frequency < RATE / 2) {
                s += std::sin(2.0 * std::numbers::pi * n * frequency * t + n) * (n % 2 == 1 ? oddPartials : 1.0) / n;
            }
        }
        // All partials fade alike, to about 37% after half a second, so their balance stays
        // constant.
        out[i] = static_cast<float>(0.3 * s * std::exp(-2.0 * t));
    }
    return out;
}

struct ToneCase {
    int key;
    double detuneCents;
};

TEST(PitchEstimator, MeasuresDetunedHarmonicTonesAcrossTheGuitarRange)
{
    const ToneCase cases[] = {{40, 0.0},  {40, 25.0}, {45, -12.0}, {57, 7.0},
                              {69, -7.0}, {76, 11.0}, {88, 0.0},   {88, -15.0}};
    for (const ToneCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " detuned " << c.detuneCents);
        // 1200 cents make an octave: key 40 raised by 25 cents goes from 82.41 to about 83.61 Hz.
        const double frequency = EqualTemperedFrequency(c.key) * std::pow(2.0, c.detuneCents / 1200.0);
        const auto tone = HarmonicTone(frequency, 0.5);
        const auto measured = EstimateFrequency(tone, RATE);
        ASSERT_TRUE(measured.has_value());
        // Measured against the undetuned key, so the detuning itself is the expected value.
        EXPECT_NEAR(CentsBetween(*measured, EqualTemperedFrequency(c.key)), c.detuneCents, 0.5);
    }
}

TEST(PitchEstimator, TakesTheFundamentalWhenTheEvenPartialsDominate)
{
    // How a low string sounds a second after the pluck: its half period is nearly a period too.
    for (int key : {40, 43, 45, 52}) {
        SCOPED_TRACE(testing::Message() << "key " << key);
        // With odd partials at 0.1, the second partial (0.5) is five times the first; picking the
        // octave would be 1200 cents off.
        const auto tone = HarmonicTone(EqualTemperedFrequency(key), 0.5, 0.1);
        const auto measured = EstimateFrequency(tone, RATE);
        ASSERT_TRUE(measured.has_value());
        EXPECT_NEAR(CentsBetween(*measured, EqualTemperedFrequency(key)), 0.0, 0.5);
    }
}

TEST(PitchEstimator, FindsNoPeriodInNoise)
{
    // Half a second, far above the estimator's minimum length, so an empty result comes from the
    // missing period.
    std::vector<float> noise(22050);
    std::uint32_t state = 12345;
    for (float& s : noise) {
        // Unsigned arithmetic wraps at 32 bits, and the fixed start value gives the same noise on
        // every run.
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly and are scaled to -0.5 up to, but not including,
        // 0.5.
        s = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) - 0.5f;
    }
    EXPECT_FALSE(EstimateFrequency(noise, RATE).has_value());
}

TEST(PitchEstimator, EqualTemperamentIsAnchoredAtA440)
{
    EXPECT_DOUBLE_EQ(EqualTemperedFrequency(69), 440.0);
    EXPECT_NEAR(EqualTemperedFrequency(40), 82.4069, 1e-4);
    EXPECT_NEAR(CentsBetween(EqualTemperedFrequency(70), EqualTemperedFrequency(69)), 100.0, 1e-9);
}

} // namespace
} // namespace PitchEstimatorTest
