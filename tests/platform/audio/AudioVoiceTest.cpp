#include "platform/audio/AudioVoice.h"

#include "AudioTestSupport.h"
#include "platform/audio/MixLoops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace AudioVoiceTest {
namespace {

using namespace Platform;

// A ramp stepped in double, so that the reference does not drift as a float sum of steps would.
struct ExactRamp {
    explicit ExactRamp(const AudioRamp& r) : value(r.value), target(r.target), step(r.step), remaining(r.remaining) { }
    double Next()
    {
        if (remaining > 0) {
            value = --remaining == 0 ? target : value + step;
        }
        return value;
    }
    double value;
    double target;
    double step;
    int remaining;
};

// The voice one frame at a time, as it mixed before its runs went through the vector loops: each ramp
// steps once a frame, the clip wraps (a loop) or reads silence outside, a fade to silence ends or holds.
struct FrameByFrameVoice {
    explicit FrameByFrameVoice(const AudioVoice& v) : voice(v), gain(v.gain), pitch(v.pitch), fade(v.fade) { }

    int Mix(float* bus, int from, int to)
    {
        AudioVoice& v = voice;
        const AudioClip& clip = *v.clip;
        const std::int64_t length = clip.Samples();
        const bool fading = v.stopping || v.pausing;
        for (int f = from; f < to; ++f) {
            const double level = gain.Next() * fade.Next();
            const double step = pitch.Next() * v.rate;
            const auto i = static_cast<std::int64_t>(v.position);
            const auto t = static_cast<float>(v.position - static_cast<double>(i));
            float taps[2][4];
            for (int k = 0; k < 4; ++k) {
                std::int64_t j = i - 1 + k;
                if (v.loop) {
                    j = ((j % length) + length) % length;
                }
                const bool inside = j >= 0 && j < length;
                for (int c = 0; c < 2; ++c) {
                    taps[c][k] = inside ? clip.Sample(j, std::min(c, clip.Channels() - 1)) : 0.0f;
                }
            }
            for (int c = 0; c < 2; ++c) {
                const float y = MixLoops::Hermite(taps[c][0], taps[c][1], taps[c][2], taps[c][3], t);
                bus[2 * f + c] += static_cast<float>(y * level);
            }
            v.position += step;
            if (v.position >= static_cast<double>(length)) {
                if (!v.loop) {
                    v.finished = true;
                    return f + 1;
                }
                v.position = std::fmod(v.position, static_cast<double>(length));
            }
            if (fading && fade.remaining == 0 && fade.value == 0.0) {
                v.finished = v.stopping;
                v.held = !v.stopping;
                v.pausing = false;
                return f + 1;
            }
        }
        return to;
    }

    AudioVoice voice;
    ExactRamp gain;
    ExactRamp pitch;
    ExactRamp fade;
};

struct VoiceCase {
    const char* name;
    int channels;
    double start;    // clip frames
    float pitchFrom; // the pitch ramp, over `pitchFrames`
    float pitchTo;
    int pitchFrames;
    float gainFrom;
    float gainTo;
    int gainFrames;
    bool loop;
    bool stopping; // a fade out from the start
    bool pausing;
};

// Steady, a swell, a bend up and down, a stop and a pause fading out, a loop read across the clip's end
// while it bends, a one-shot running off its end, stereo: the voice's runs give the frame-by-frame output,
// stop where it stops, and leave the voice where it leaves it.
TEST(AudioVoice, MixGivesTheFrameByFrameOutput)
{
    const VoiceCase cases[] = {
        {"steady", 1, 100.0, 1.0f, 1.0f, 0, 0.8f, 0.8f, 0, false, false, false},
        {"swell", 1, 100.0, 1.0f, 1.0f, 0, 0.2f, 0.9f, 240, false, false, false},
        {"bend up", 1, 100.25, 1.0f, 1.06f, 240, 0.8f, 0.8f, 0, false, false, false},
        {"bend down and swell", 1, 100.0, 1.5f, 0.9f, 100, 0.5f, 0.7f, 170, false, false, false},
        {"stop", 1, 100.0, 1.0f, 1.0f, 0, 0.8f, 0.8f, 0, false, true, false},
        {"pause while bending", 1, 100.0, 1.0f, 1.1f, 240, 0.8f, 0.8f, 0, false, false, true},
        {"loop across the end", 1, 4700.0, 1.0f, 1.2f, 240, 0.8f, 0.8f, 0, true, false, false},
        {"one-shot off the end", 1, 4700.0, 1.0f, 1.2f, 240, 0.8f, 0.8f, 0, false, false, false},
        {"stereo bend and swell", 2, 100.0, 1.0f, 1.06f, 240, 0.2f, 0.9f, 240, false, false, false},
        {"stereo loop", 2, 4750.0, 1.0f, 0.8f, 240, 0.8f, 0.8f, 0, true, false, false},
    };
    for (const VoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto clip = AudioTest::Sine(441.0, 44100, 0.11, 0.5f, c.channels);
        AudioVoice voice;
        voice.active = voice.started = true;
        voice.clip = clip.get();
        voice.rate = 44100.0 / AudioTest::kRate;
        voice.position = c.start;
        voice.loop = c.loop;
        voice.pitch.Snap(c.pitchFrom);
        voice.pitch.To(c.pitchTo, c.pitchFrames);
        voice.gain.Snap(c.gainFrom);
        voice.gain.To(c.gainTo, c.gainFrames);
        voice.fade.Snap(1.0f);
        if (c.stopping || c.pausing) {
            voice.stopping = c.stopping;
            voice.pausing = c.pausing;
            voice.fade.To(0.0f, AudioRenderer::kStopFadeFrames);
        }
        FrameByFrameVoice reference(voice);
        constexpr double tolerance = 2e-6;
        // Chunks as the renderer mixes them, until the voice ends or holds.
        for (int chunk = 0; chunk < 6 && !voice.finished && !voice.held; ++chunk) {
            SCOPED_TRACE(testing::Message() << "chunk " << chunk);
            std::vector<float> expected(2 * 64, 0.25f);
            std::vector<float> actual = expected;
            const int expectedEnd = reference.Mix(expected.data(), 0, 64);
            ASSERT_EQ(voice.Mix(actual.data(), 0, 64), expectedEnd);
            for (std::size_t i = 0; i < expected.size(); ++i) {
                ASSERT_NEAR(actual[i], expected[i], tolerance) << "sample " << i;
            }
            ASSERT_NEAR(voice.position, reference.voice.position, 1e-4);
            ASSERT_EQ(voice.finished, reference.voice.finished);
            ASSERT_EQ(voice.held, reference.voice.held);
            ASSERT_NEAR(voice.gain.value, reference.gain.value, tolerance);
            ASSERT_NEAR(voice.pitch.value, reference.pitch.value, tolerance);
            ASSERT_NEAR(voice.fade.value, reference.fade.value, tolerance);
        }
    }
}

} // namespace
} // namespace AudioVoiceTest
