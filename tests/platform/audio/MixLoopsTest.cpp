/*
 * Checks the loops that add sound to an interleaved stereo float bus. The vector loops run against
 * the plain ones on equal input, and the last test computes its expected values directly from the
 * samples, so a mistake common to both versions can still show. For the clip kernels the returned
 * value is compared as well as the bus.
 */
#include "platform/audio/MixLoops.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using namespace Platform;

namespace {

// The fixed seed lets a failing case repeat on the next run. Values span the whole 16-bit range,
// so the cast loses nothing.
std::vector<std::int16_t> Noise(std::size_t count)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    std::vector<std::int16_t> data(count);
    for (auto& s : data) {
        s = static_cast<std::int16_t>(sample(random));
    }
    return data;
}

using Kernel = double (*)(const std::int16_t*, double, double, float, float*, int);

struct KernelCase {
    const char* name;
    int channels;
    Kernel vector;
    Kernel plain;
};

// The vector loops against the plain ones: every frame count around the vector widths, rates below, at
// and above 1, positions on and between samples, a bus that already holds sound.
TEST(MixLoops, VectorLoopsGiveThePlainLoopsOutput)
{
    const KernelCase kernels[] = {{"mono", 1, MixLoops::AddMono, MixLoops::AddMonoPlain},
                                  {"stereo", 2, MixLoops::AddStereo, MixLoops::AddStereoPlain}};
    const double steps[] = {0.25, 0.918707, 1.0, 1.0594600439071655, 2.0, 2.9};
    const double starts[] = {1.0, 1.5, 17.123};
    for (const KernelCase& k : kernels) {
        const auto data = Noise(400 * static_cast<std::size_t>(k.channels));
        for (const double step : steps) {
            for (const double start : starts) {
                for (int frames = 0; frames <= 67; ++frames) {
                    // The last position must stay below 398, which leaves one frame before it and
                    // two after it inside the 400. A step of 6 from 17.123, for example, would
                    // reach 413.123 at 67 frames.
                    if (start + (frames - 1) * step >= 400 - 2) {
                        continue;
                    }
                    std::vector<float> expected(2 * 67, 0.125f);
                    std::vector<float> actual = expected;
                    const double end = k.plain(data.data(), start, step, 0.7f, expected.data(), frames);
                    const double got = k.vector(data.data(), start, step, 0.7f, actual.data(), frames);
                    SCOPED_TRACE(testing::Message()
                                 << k.name << " step " << step << " start " << start << " frames " << frames);
                    EXPECT_NEAR(got, end, 1e-9);
                    // The whole bus is compared, so a vector loop that writes past its count is
                    // caught: at 5 frames, entries 10 to 133 must match too.
                    for (std::size_t i = 0; i < expected.size(); ++i) {
                        ASSERT_NEAR(actual[i], expected[i], 1e-6) << "sample " << i;
                    }
                }
            }
        }
    }
}

// Neighbouring source values differ, so swapped channels would show, and the counts below 65 leave
// a tail of the bus that must match as well.
TEST(MixLoops, RampedAddGivesThePlainLoopsOutput)
{
    std::vector<float> from(2 * 65);
    for (std::size_t i = 0; i < from.size(); ++i) {
        from[i] = 0.01f * static_cast<float>(i % 37) - 0.2f;
    }
    for (const int frames : {0, 1, 2, 3, 63, 64, 65}) {
        std::vector<float> expected(from.size(), 0.5f);
        std::vector<float> actual = expected;
        MixLoops::AddRampedPlain(from.data(), expected.data(), 0.9f, -0.013f, frames);
        MixLoops::AddRamped(from.data(), actual.data(), 0.9f, -0.013f, frames);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_NEAR(actual[i], expected[i], 1e-6) << frames << " frames, sample " << i;
        }
    }
}

// At whole positions and a rate of 1 the interpolation meets the samples themselves, channel by channel.
TEST(MixLoops, OnTheSamplesItPlaysThemAsStored)
{
    const std::vector<std::int16_t> mono{100, -200, 300, -400, 500, -600, 700, -800, 900, -1000, 1100, -1200};
    std::vector<float> bus(2 * 8, 0.0f);
    // Starting at 1.0 with a step of 1, frame f lands on sample 1 + f: frame 0 gives 2 * -200 /
    // 32768 on both sides.
    MixLoops::AddMono(mono.data(), 1.0, 1.0, 2.0f, bus.data(), 8);
    for (int f = 0; f < 8; ++f) {
        EXPECT_FLOAT_EQ(bus[2 * f], 2.0f * mono[1 + f] / 32768.0f) << f;
        EXPECT_FLOAT_EQ(bus[2 * f + 1], bus[2 * f]) << f;
    }
    std::vector<std::int16_t> stereo;
    for (const std::int16_t s : mono) {
        stereo.push_back(s);
        // The right channel gets its own factor so that a mix-up of channels shows; the largest
        // value, 3600, still fits 16 bits.
        stereo.push_back(static_cast<std::int16_t>(-3 * s));
    }
    std::fill(bus.begin(), bus.end(), 0.0f);
    MixLoops::AddStereo(stereo.data(), 1.0, 1.0, 1.0f, bus.data(), 8);
    for (int f = 0; f < 8; ++f) {
        EXPECT_FLOAT_EQ(bus[2 * f], mono[1 + f] / 32768.0f) << f;
        EXPECT_FLOAT_EQ(bus[2 * f + 1], -3.0f * mono[1 + f] / 32768.0f) << f;
    }
}

} // namespace
