#include "platform/audio/AudioVoice.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixLoops.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// Reads the clip between frames at `position`, both channels (mono feeds both alike). Outside the clip a
// looping clip wraps and a one-shot clip reads silence.
void Fetch(const AudioClip& clip, bool loop, double position, float& left, float& right)
{
    const std::int64_t length = clip.Samples();
    const int channels = clip.Channels();
    const auto i = static_cast<std::int64_t>(position);
    const auto t = static_cast<float>(position - static_cast<double>(i));
    float l[4];
    float r[4];
    for (int k = 0; k < 4; ++k) {
        std::int64_t j = i - 1 + k;
        if (loop) {
            j = ((j % length) + length) % length;
        }
        const bool inside = j >= 0 && j < length;
        l[k] = inside ? clip.Sample(j, 0) : 0.0f;
        r[k] = inside ? clip.Sample(j, channels - 1) : 0.0f;
    }
    left = MixLoops::Hermite(l[0], l[1], l[2], l[3], t);
    right = channels == 1 ? left : MixLoops::Hermite(r[0], r[1], r[2], r[3], t);
}

} // namespace

int AudioVoice::Mix(float* bus, int from, int to)
{
    const auto length = static_cast<double>(clip->Samples());
    const bool fading = stopping || pausing;
    for (int f = from; f < to;) {
        // A fade that has already landed on silence ends the voice after one more frame, as it always has.
        const bool faded = fading && !fade.Moving() && fade.value == 0.0f;
        const int run = faded ? 0 : MixInside(bus, f, to);
        if (run > 0) {
            f += run;
        } else {
            MixEdgeFrame(bus, f);
            ++f;
            if (position >= length) {
                if (!loop) {
                    finished = true;
                    return f;
                }
                position = std::fmod(position, length);
            }
        }
        if (fading && !fade.Moving() && fade.value == 0.0f) {
            if (stopping) {
                finished = true;
            } else {
                pausing = false;
                held = true;
            }
            return f;
        }
    }
    return to;
}

int AudioVoice::MixInside(float* bus, int from, int to)
{
    // Only where all four taps lie inside the clip, so the loops need no edge checks.
    const double limit = static_cast<double>(clip->Samples()) - 2.0 - 1e-6;
    if (position < 1.0 || position >= limit) {
        return 0;
    }
    int count = to - from;
    // Each ramp is linear until it lands; a run never crosses a landing.
    for (const AudioRamp* ramp : {&gain, &pitch, &fade}) {
        if (ramp->Moving()) {
            count = std::min(count, ramp->remaining);
        }
    }
    MixLoops::RampedRun run;
    run.position = position;
    run.step = static_cast<double>(pitch.value) * rate;
    run.stepChange = pitch.Moving() ? static_cast<double>(pitch.step) * rate : 0.0;
    run.gain = gain.value;
    run.gainStep = gain.Moving() ? gain.step : 0.0f;
    run.fade = fade.value;
    run.fadeStep = fade.Moving() ? fade.step : 0.0f;
    // The step moves linearly, so its first and last frames bound how far the run reads either way.
    const double firstStep = run.step + run.stepChange;
    const double lastStep = run.step + run.stepChange * static_cast<double>(count);
    const double forward = std::max({firstStep, lastStep, 0.0});
    const double backward = std::min({firstStep, lastStep, 0.0});
    if (forward > 0) {
        count = static_cast<int>(std::min<double>(count, std::floor((limit - position) / forward)));
    }
    if (backward < 0) {
        count = static_cast<int>(std::min<double>(count, std::floor((position - 1.0) / -backward)));
    }
    if (count <= 0) {
        return 0;
    }
    float* out = bus + 2 * from;
    const bool mono = clip->Channels() == 1;
    if (!gain.Moving() && !pitch.Moving() && !fade.Moving()) {
        const float level = gain.value * fade.value;
        position = mono ? MixLoops::AddMono(clip->Data(), position, run.step, level, out, count)
                        : MixLoops::AddStereo(clip->Data(), position, run.step, level, out, count);
    } else {
        position = mono ? MixLoops::AddMonoRamped(clip->Data(), run, out, count)
                        : MixLoops::AddStereoRamped(clip->Data(), run, out, count);
    }
    gain.Advance(count);
    pitch.Advance(count);
    fade.Advance(count);
    return count;
}

void AudioVoice::MixEdgeFrame(float* bus, int frame)
{
    const float level = gain.Next() * fade.Next();
    const double step = static_cast<double>(pitch.Next()) * rate;
    float left;
    float right;
    Fetch(*clip, loop, position, left, right);
    bus[2 * frame] += left * level;
    bus[2 * frame + 1] += right * level;
    position += step;
}

} // namespace Platform
