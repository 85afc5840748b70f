/*
 * Runs the vector mixing loops beside the plain loops of the same job, then checks some of them
 * against arithmetic written out in the tests. Noise supplies repeatable 16-bit samples, and the
 * two loops of a pair add onto equal copies of an interleaved stereo bus. The bus contents must
 * then agree, and so must the end position where a loop returns one. Since the plain loops serve
 * as the reference, an error made in both loops of a pair shows only in the tests that work out
 * the expected samples themselves.
 */
#include "platform/audio/MixLoops.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace MixLoopsTest {
namespace {

using namespace Platform;

// The fixed seed makes repeated calls give the same samples, so a failure can be reproduced. The
// count is in samples, not frames: stereo callers ask for twice as many.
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

// Two loops that must be interchangeable: same arguments, same additions to the bus, same returned
// position. The channel count sizes the source data, since a stereo loop reads two samples per
// frame.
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
                    // The last frame is read at start + (frames - 1) * step, and interpolation
                    // there needs one frame before and two after, so the position must stay below
                    // 398 in a 400-frame clip. The furthest read from these tables is 17.123 + 66
                    // * 2.9 = 208.523; larger steps or more frames need this limit.
                    if (start + (frames - 1) * step >= 400 - 2) {
                        continue;
                    }
                    // The bus holds 67 frames whatever the count under test, so writes past the
                    // end show up too. With 5 frames, samples 0 to 9 change and samples 10 to 133
                    // must still be 0.125.
                    std::vector<float> expected(2 * 67, 0.125f);
                    std::vector<float> actual = expected;
                    const double end = k.plain(data.data(), start, step, 0.7f, expected.data(), frames);
                    const double got = k.vector(data.data(), start, step, 0.7f, actual.data(), frames);
                    SCOPED_TRACE(testing::Message()
                                 << k.name << " step " << step << " start " << start << " frames " << frames);
                    // The returned position is where the next run would begin, so it gets a much
                    // tighter bound than the samples: an error here would carry over from run to
                    // run.
                    EXPECT_NEAR(got, end, 1e-9);
                    for (std::size_t i = 0; i < expected.size(); ++i) {
                        ASSERT_NEAR(actual[i], expected[i], 1e-6) << "sample " << i;
                    }
                }
            }
        }
    }
}

using RampedKernel = double (*)(const std::int16_t*, const MixLoops::RampedRun&, float*, int);

// The run's values are listed as position, step, stepChange, gain, gainStep, fade, fadeStep. The
// three changes apply once per frame.
struct RampedCase {
    const char* name;
    MixLoops::RampedRun run;
};

// Runs while a voice's ramps move: a gain ramp, a fade out and in, a bend up and down (the step growing or
// shrinking every frame), all at once, and none (where the ramped loop must give the steady loop's
// output). Every frame count around the vector widths, a bus that already holds sound.
TEST(MixLoops, RampedLoopsGiveThePlainLoopsOutput)
{
    // The ramps are still moving at the longest count of 67 frames: the fade out has reached 1 -
    // 67 / 144, about 0.535, and the fade in 67 / 96, about 0.698. No case takes a level below
    // zero.
    const RampedCase cases[] = {
        {"steady", {17.123, 0.918707, 0.0, 0.7f, 0.0f, 1.0f, 0.0f}},
        {"gain ramp", {1.0, 0.918707, 0.0, 0.2f, 0.01f, 1.0f, 0.0f}},
        {"fade out", {1.5, 1.0594600439071655, 0.0, 0.9f, 0.0f, 1.0f, -1.0f / 144.0f}},
        {"fade in", {3.25, 0.25, 0.0, 0.9f, 0.0f, 0.0f, 1.0f / 96.0f}},
        {"bend up", {1.0, 0.918707, 0.918707 * 0.0005, 0.7f, 0.0f, 1.0f, 0.0f}},
        {"bend down", {20.5, 2.9, -0.01, 0.7f, 0.0f, 1.0f, 0.0f}},
        {"all at once", {5.75, 1.3, 0.004, 0.3f, 0.004f, 0.8f, -0.005f}},
    };
    // Both tables are indexed by channels - 1, so mono must stay first and stereo second in each.
    const std::pair<Kernel, Kernel> steady[] = {{MixLoops::AddMono, MixLoops::AddMonoPlain},
                                                {MixLoops::AddStereo, MixLoops::AddStereoPlain}};
    const std::pair<RampedKernel, RampedKernel> ramped[] = {
        {MixLoops::AddMonoRamped, MixLoops::AddMonoRampedPlain},
        {MixLoops::AddStereoRamped, MixLoops::AddStereoRampedPlain}};
    for (int channels = 1; channels <= 2; ++channels) {
        const auto data = Noise(400 * static_cast<std::size_t>(channels));
        const auto [vector, plain] = ramped[channels - 1];
        for (const RampedCase& c : cases) {
            for (int frames = 0; frames <= 67; ++frames) {
                // A changing step rules out the simple start + frames * step. Bending down for 67
                // frames, for example, ends at 20.5 + 67 * 2.9 - 0.01 * (67 * 68 / 2) = 192.02,
                // well inside the 400 frames.
                if (c.run.PositionAt(frames) >= 400 - 3) {
                    continue;
                }
                SCOPED_TRACE(testing::Message() << channels << " channels, " << c.name << ", " << frames << " frames");
                std::vector<float> expected(2 * 67, 0.125f);
                std::vector<float> actual = expected;
                const double end = plain(data.data(), c.run, expected.data(), frames);
                EXPECT_NEAR(vector(data.data(), c.run, actual.data(), frames), end, 1e-9);
                for (std::size_t i = 0; i < expected.size(); ++i) {
                    ASSERT_NEAR(actual[i], expected[i], 1e-6) << "sample " << i;
                }
                // Comparing with exact zero works because the table holds literal zeros. Only the
                // steady case passes, and its gain and fade then fold into the single factor 0.7 *
                // 1.0 that the steady loop takes.
                if (c.run.stepChange == 0 && c.run.gainStep == 0 && c.run.fadeStep == 0) {
                    std::vector<float> still(2 * 67, 0.125f);
                    steady[channels - 1].second(data.data(), c.run.position, c.run.step, c.run.gain * c.run.fade,
                                                still.data(), frames);
                    for (std::size_t i = 0; i < still.size(); ++i) {
                        ASSERT_NEAR(actual[i], still[i], 1e-6) << "sample " << i;
                    }
                }
            }
        }
    }
}

// A run's positions are the sums of its growing steps, and its levels each ramp's next values: frame by
// frame as the renderer's ramps step, the plain loop reads where and as loud as they say.
TEST(MixLoops, RampedRunFollowsItsRampsFrameByFrame)
{
    // Levels step before a frame is heard, so frame 0 already has (0.4 + 0.002) * (1.0 - 0.006) =
    // 0.399588. The position does not: frame 0 is read at 2.0 exactly.
    const MixLoops::RampedRun run{2.0, 1.1, 0.003, 0.4f, 0.002f, 1.0f, -0.006f};
    const std::vector<std::int16_t> data = Noise(200);
    std::vector<float> bus(2 * 64, 0.0f);
    const double end = MixLoops::AddMonoRampedPlain(data.data(), run, bus.data(), 64);
    double position = run.position;
    double step = run.step;
    for (int k = 0; k < 64; ++k) {
        const auto i = static_cast<std::int64_t>(position);
        const float gain = (run.gain + run.gainStep * static_cast<float>(k + 1)) *
            (run.fade + run.fadeStep * static_cast<float>(k + 1));
        const float t = static_cast<float>(position - static_cast<double>(i));
        // Hermite blends between its second and third taps, so the pointer starts one sample
        // before the whole position. That is why a run must not begin below position 1.
        const std::int16_t* p = data.data() + i - 1;
        const float expected = MixLoops::Hermite(p[0], p[1], p[2], p[3], t) * gain / 32768.0f;
        ASSERT_NEAR(bus[2 * k], expected, 1e-6) << "frame " << k;
        // The step grows before it is added, so frame 1 is read at 2.0 + 1.103 = 3.103, not at
        // 3.1. Swapping these two lines would shift every later frame.
        step += run.stepChange;
        position += step;
    }
    EXPECT_NEAR(end, position, 1e-9);
}

// Adds one stereo buffer onto another under a moving level. The counts cover an empty run, very
// short ones, and both sides of 64 frames; the level falls from 0.9 by 0.013 a frame and is still
// 0.055 after 65.
TEST(MixLoops, RampedAddGivesThePlainLoopsOutput)
{
    std::vector<float> from(2 * 65);
    for (std::size_t i = 0; i < from.size(); ++i) {
        // The pattern repeats after 37 samples, an odd number, so it lands on the other channel
        // each time round and left and right carry different values.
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
    // Starting at 1.0 leaves the first sample as the tap before it. Eight frames play samples 1 to
    // 8 and need taps up to sample 10, which the twelve values cover.
    const std::vector<std::int16_t> mono{100, -200, 300, -400, 500, -600, 700, -800, 900, -1000, 1100, -1200};
    std::vector<float> bus(2 * 8, 0.0f);
    MixLoops::AddMono(mono.data(), 1.0, 1.0, 2.0f, bus.data(), 8);
    for (int f = 0; f < 8; ++f) {
        EXPECT_FLOAT_EQ(bus[2 * f], 2.0f * mono[1 + f] / 32768.0f) << f;
        EXPECT_FLOAT_EQ(bus[2 * f + 1], bus[2 * f]) << f;
    }
    std::vector<std::int16_t> stereo;
    for (const std::int16_t s : mono) {
        stereo.push_back(s);
        // The right channel is -3 times the left, so swapped or blended channels cannot pass. The
        // largest result, 3600, still fits 16 bits.
        stereo.push_back(static_cast<std::int16_t>(-3 * s));
    }
    // The loops add to the bus, so the mono result has to be cleared before the stereo pass.
    std::fill(bus.begin(), bus.end(), 0.0f);
    MixLoops::AddStereo(stereo.data(), 1.0, 1.0, 1.0f, bus.data(), 8);
    for (int f = 0; f < 8; ++f) {
        EXPECT_FLOAT_EQ(bus[2 * f], mono[1 + f] / 32768.0f) << f;
        EXPECT_FLOAT_EQ(bus[2 * f + 1], -3.0f * mono[1 + f] / 32768.0f) << f;
    }
}

} // namespace
} // namespace MixLoopsTest
