/*
 * Resamples 16-bit clip data at fractional positions with a four-tap cubic and adds it, scaled by
 * a level, to an interleaved stereo float bus; it also adds one stereo buffer to another under a
 * linear gain ramp. The entry points at the end first let a block loop (SSE2, NEON, or a stub that
 * does nothing) take whole groups of frames, then finish the rest with scalar code. The block
 * loops return how many frames they did, so the scalar part knows where to carry on. No clip
 * bounds are checked here: the caller keeps all four taps of each frame inside the data, as
 * AudioVoice::MixInside does by shortening its runs. Nothing is kept between calls; the returned
 * position is where the next run starts.
 */
#include "platform/audio/MixLoops.h"

#include "platform/audio/AudioClip.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
// SSE2 belongs to the x86-64 baseline, so the _M_X64 test is enough for MSVC, which does not
// define __SSE2__.
#define QUORVEL_MIX_SSE2 1
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#define QUORVEL_MIX_NEON 1
#endif

namespace Platform::MixLoops {

namespace {

// Samples are interpolated as they are stored and scaled once at the end; the scale is a power of two,
// so the result is the same as interpolating levels.
inline float Tap(const std::int16_t* p, int k) { return static_cast<float>(p[k]); }

inline void MonoFrame(const std::int16_t* data, double position, float gain, float* out)
{
    const auto i = static_cast<std::int64_t>(position);
    const auto t = static_cast<float>(position - static_cast<double>(i));
    const std::int16_t* p = data + i - 1;
    const float y = Hermite(Tap(p, 0), Tap(p, 1), Tap(p, 2), Tap(p, 3), t) * gain;
    out[0] += y;
    out[1] += y;
}

// The data is interleaved, so frame i - 1 begins at 2 * (i - 1), with left samples at even offsets
// from there and right ones at odd offsets. Position 10.25 takes its left taps from samples 18,
// 20, 22 and 24 and its right taps from the samples just after them.
inline void StereoFrame(const std::int16_t* data, double position, float gain, float* out)
{
    const auto i = static_cast<std::int64_t>(position);
    const auto t = static_cast<float>(position - static_cast<double>(i));
    const std::int16_t* p = data + 2 * (i - 1);
    out[0] += Hermite(Tap(p, 0), Tap(p, 2), Tap(p, 4), Tap(p, 6), t) * gain;
    out[1] += Hermite(Tap(p, 1), Tap(p, 3), Tap(p, 5), Tap(p, 7), t) * gain;
}

#if defined(QUORVEL_MIX_SSE2)

// Four independent interpolations, one per lane, evaluated by Horner's rule. The curve passes
// through x0 at t = 0 and through x1 at t = 1, where the coefficients and x0 add up to x1 and the
// other taps cancel. It has to stay the same curve as the scalar Hermite, because one run is mixed
// partly by each and a difference would be heard at the seam.
inline __m128 HermiteX4(__m128 xm1, __m128 x0, __m128 x1, __m128 x2, __m128 t)
{
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 c1 = _mm_mul_ps(half, _mm_sub_ps(x1, xm1));
    const __m128 c2 =
        _mm_sub_ps(_mm_add_ps(_mm_sub_ps(xm1, _mm_mul_ps(_mm_set1_ps(2.5f), x0)), _mm_mul_ps(_mm_set1_ps(2.0f), x1)),
                   _mm_mul_ps(half, x2));
    const __m128 c3 =
        _mm_add_ps(_mm_mul_ps(half, _mm_sub_ps(x2, xm1)), _mm_mul_ps(_mm_set1_ps(1.5f), _mm_sub_ps(x0, x1)));
    return _mm_add_ps(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(c3, t), c2), t), c1), t), x0);
}

// The four 16-bit values of the low half, and of the high half, as floats.
inline __m128 LowToFloat(__m128i v) { return _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16)); }
// Unpacking v with itself puts each value in the upper 16 bits of a 32-bit lane, and the
// arithmetic shift brings it down with its sign: 0xFFFE (-2) becomes 0xFFFEFFFE, then 0xFFFFFFFE.
// A logical shift would turn negative samples into large positive ones.
inline __m128 HighToFloat(__m128i v) { return _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16)); }

// Reads exactly 8 bytes, at any alignment, so a load never reaches past the fourth tap at the end
// of the clip.
inline __m128i Load4(const std::int16_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }

#elif defined(QUORVEL_MIX_NEON)

inline float32x4_t HermiteX4(float32x4_t xm1, float32x4_t x0, float32x4_t x1, float32x4_t x2, float32x4_t t)
{
    const float32x4_t half = vdupq_n_f32(0.5f);
    const float32x4_t c1 = vmulq_f32(half, vsubq_f32(x1, xm1));
    const float32x4_t c2 =
        vsubq_f32(vaddq_f32(vsubq_f32(xm1, vmulq_f32(vdupq_n_f32(2.5f), x0)), vmulq_f32(vdupq_n_f32(2.0f), x1)),
                  vmulq_f32(half, x2));
    const float32x4_t c3 =
        vaddq_f32(vmulq_f32(half, vsubq_f32(x2, xm1)), vmulq_f32(vdupq_n_f32(1.5f), vsubq_f32(x0, x1)));
    return vaddq_f32(vmulq_f32(vaddq_f32(vmulq_f32(vaddq_f32(vmulq_f32(c3, t), c2), t), c1), t), x0);
}

// Widens with the sign first, since the conversion to float works on 32-bit lanes.
inline float32x4_t ToFloat(int16x4_t v) { return vcvtq_f32_s32(vmovl_s16(v)); }

#endif

} // namespace

// The scalar form of AddMono for all frames. Each frame is read before the position moves, so the
// returned position belongs to the frame after the run; with no frames it comes back unchanged.
double AddMonoPlain(const std::int16_t* data, double position, double step, float gain, float* bus, int frames)
{
    const float scaled = gain * AudioClip::kSampleScale;
    for (int k = 0; k < frames; ++k) {
        MonoFrame(data, position, scaled, bus + 2 * k);
        position += step;
    }
    return position;
}

double AddStereoPlain(const std::int16_t* data, double position, double step, float gain, float* bus, int frames)
{
    const float scaled = gain * AudioClip::kSampleScale;
    for (int k = 0; k < frames; ++k) {
        StereoFrame(data, position, scaled, bus + 2 * k);
        position += step;
    }
    return position;
}

// The ramp's first step is already in the first frame, so the last frame lands on gain0 + step *
// frames: from 0 with a step of 0.25, four frames get 0.25, 0.5, 0.75 and 1. Computing each gain
// from f keeps rounding errors from adding up along the ramp.
void AddRampedPlain(const float* from, float* to, float gain0, float step, int frames)
{
    for (int f = 0; f < frames; ++f) {
        const float gain = gain0 + step * static_cast<float>(f + 1);
        to[2 * f] += from[2 * f] * gain;
        to[2 * f + 1] += from[2 * f + 1] * gain;
    }
}

namespace {

// The level of frame k of a run, with the sample scale folded in.
inline float RunGain(const RampedRun& run, int k)
{
    // run.gain and run.fade are the values before the run, so frame 0 is already one step on: gain
    // 0.5 with a step of 0.1 gives frame 1 a gain of 0.7. Positions count differently, as frame 0
    // reads at run.position itself.
    const auto next = static_cast<float>(k + 1);
    return (run.gain + run.gainStep * next) * (run.fade + run.fadeStep * next) * AudioClip::kSampleScale;
}

} // namespace

// Positions and levels come from k alone, not from the frame before, so a loop may take over at
// any k and get the same values. The ramped entry points rely on this for the frames their blocks
// leave.
double AddMonoRampedPlain(const std::int16_t* data, const RampedRun& run, float* bus, int frames)
{
    for (int k = 0; k < frames; ++k) {
        MonoFrame(data, run.PositionAt(k), RunGain(run, k), bus + 2 * k);
    }
    return run.PositionAt(frames);
}

double AddStereoRampedPlain(const std::int16_t* data, const RampedRun& run, float* bus, int frames)
{
    for (int k = 0; k < frames; ++k) {
        StereoFrame(data, run.PositionAt(k), RunGain(run, k), bus + 2 * k);
    }
    return run.PositionAt(frames);
}

namespace {

#if defined(QUORVEL_MIX_SSE2)

// Works in pairs and returns an even count; 7 frames give 6 and leave one. The lanes of `index`
// hold f + 1 for each frame (1, 1, 2, 2, then 3, 3, 4, 4), so the gain is multiplied out afresh
// for each pair as in AddRampedPlain.
int RampedBlocks(const float* from, float* to, float gain0, float step, int frames)
{
    const __m128 g0 = _mm_set1_ps(gain0);
    const __m128 s = _mm_set1_ps(step);
    const __m128 two = _mm_set1_ps(2.0f);
    // Frames f and f + 1, each as a left and right lane.
    __m128 index = _mm_set_ps(2.0f, 2.0f, 1.0f, 1.0f);
    int f = 0;
    for (; f + 2 <= frames; f += 2) {
        const __m128 gain = _mm_add_ps(g0, _mm_mul_ps(s, index));
        _mm_storeu_ps(to + 2 * f, _mm_add_ps(_mm_loadu_ps(to + 2 * f), _mm_mul_ps(_mm_loadu_ps(from + 2 * f), gain)));
        index = _mm_add_ps(index, two);
    }
    return f;
}

// Takes frames in fours and moves `position` past those it did, so that AddMono can go on from the
// returned count and the new position together. The whole parts are converted to 32-bit integers,
// so the positions must fit in that range.
int MonoBlocks(const std::int16_t* data, double& position, double step, float scaled, float* bus, int frames)
{
    const __m128 g = _mm_set1_ps(scaled);
    // _mm_set_pd names the high lane first: lane 0 gets the offset 0 and lane 1 gets `step`.
    const __m128d offsets01 = _mm_set_pd(step, 0.0);
    const __m128d offsets23 = _mm_set_pd(3.0 * step, 2.0 * step);
    int k = 0;
    for (; k + 4 <= frames; k += 4) {
        // Four frames at once: their positions, whole parts and fractions.
        const __m128d base = _mm_set1_pd(position);
        const __m128d p01 = _mm_add_pd(base, offsets01);
        const __m128d p23 = _mm_add_pd(base, offsets23);
        const __m128i i01 = _mm_cvttpd_epi32(p01);
        const __m128i i23 = _mm_cvttpd_epi32(p23);
        // The whole part is taken off in double and only the fraction is narrowed. Around frame
        // 1,000,000 a float can hold steps of just 1/16, so narrowing the position first would
        // make the interpolation audibly coarse.
        const __m128 t = _mm_movelh_ps(_mm_cvtpd_ps(_mm_sub_pd(p01, _mm_cvtepi32_pd(i01))),
                                       _mm_cvtpd_ps(_mm_sub_pd(p23, _mm_cvtepi32_pd(i23))));
        const int a = _mm_cvtsi128_si32(i01);
        const int b = _mm_cvtsi128_si32(_mm_shuffle_epi32(i01, 1));
        const int c = _mm_cvtsi128_si32(i23);
        const int d = _mm_cvtsi128_si32(_mm_shuffle_epi32(i23, 1));
        // Each frame's four taps, transposed so that each register holds one tap of all four frames.
        const __m128i ab = _mm_unpacklo_epi16(Load4(data + a - 1), Load4(data + b - 1));
        const __m128i cd = _mm_unpacklo_epi16(Load4(data + c - 1), Load4(data + d - 1));
        // `ab` holds a0 b0 a1 b1 a2 b2 a3 b3, and `cd` likewise. Pairing them by 32 bits gives a0
        // b0 c0 d0 a1 b1 c1 d1 in `taps01`, and taps 2 and 3 in `taps23`, so each half is one tap
        // of the four frames in order.
        const __m128i taps01 = _mm_unpacklo_epi32(ab, cd);
        const __m128i taps23 = _mm_unpackhi_epi32(ab, cd);
        const __m128 y = _mm_mul_ps(
            HermiteX4(LowToFloat(taps01), HighToFloat(taps01), LowToFloat(taps23), HighToFloat(taps23), t), g);
        float* out = bus + 2 * k;
        // Unpacking y with itself doubles each value (y0 y0 y1 y1), which feeds the mono sample to
        // left and right.
        _mm_storeu_ps(out, _mm_add_ps(_mm_loadu_ps(out), _mm_unpacklo_ps(y, y)));
        _mm_storeu_ps(out + 4, _mm_add_ps(_mm_loadu_ps(out + 4), _mm_unpackhi_ps(y, y)));
        position += 4.0 * step;
    }
    return k;
}

// Like MonoBlocks, but in pairs, since two stereo frames already fill the four lanes. It returns
// an even count and moves `position` by as many steps.
int StereoBlocks(const std::int16_t* data, double& position, double step, float scaled, float* bus, int frames)
{
    const __m128 g = _mm_set1_ps(scaled);
    const __m128d offsets = _mm_set_pd(step, 0.0);
    int k = 0;
    for (; k + 2 <= frames; k += 2) {
        // Two frames at once, each as a left and right lane.
        const __m128d p = _mm_add_pd(_mm_set1_pd(position), offsets);
        const __m128i i = _mm_cvttpd_epi32(p);
        const __m128 t2 = _mm_cvtpd_ps(_mm_sub_pd(p, _mm_cvtepi32_pd(i)));
        // Both channels of a frame share its fraction, so ta tb becomes ta ta tb tb, matching the
        // left and right lanes.
        const __m128 t = _mm_unpacklo_ps(t2, t2);
        const int a = _mm_cvtsi128_si32(i);
        const int b = _mm_cvtsi128_si32(_mm_shuffle_epi32(i, 1));
        // Eight samples are exactly the four stereo taps of one frame, a - 1 to a + 2, so the load
        // stays inside the clip whenever the taps do.
        const __m128i frameA = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 2 * (a - 1)));
        const __m128i frameB = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 2 * (b - 1)));
        const __m128 lowA = LowToFloat(frameA);
        const __m128 highA = HighToFloat(frameA);
        const __m128 lowB = LowToFloat(frameB);
        const __m128 highB = HighToFloat(frameB);
        // The low half of each frame holds taps 0 and 1 as left-right pairs, the high half taps 2
        // and 3. _mm_movehl_ps puts the upper pair of its second argument into the lower lanes, so
        // its arguments are swapped to keep frame A first; otherwise the two frames would trade
        // their odd taps.
        const __m128 y = _mm_mul_ps(HermiteX4(_mm_movelh_ps(lowA, lowB), _mm_movehl_ps(lowB, lowA),
                                              _mm_movelh_ps(highA, highB), _mm_movehl_ps(highB, highA), t),
                                    g);
        float* out = bus + 2 * k;
        _mm_storeu_ps(out, _mm_add_ps(_mm_loadu_ps(out), y));
        position += 2.0 * step;
    }
    return k;
}

// A run's positions and levels, four frames at a time, held in registers: the bus the loops write to
// could alias the run as far as the compiler knows.
class RunX4 {
public:
    explicit RunX4(const RampedRun& run)
        : position_(_mm_set1_pd(run.position)),
          step_(_mm_set1_pd(run.step)),
          stepChange_(_mm_set1_pd(run.stepChange)),
          gain_(_mm_set1_ps(run.gain)),
          gainStep_(_mm_set1_ps(run.gainStep)),
          fade_(_mm_set1_ps(run.fade)),
          fadeStep_(_mm_set1_ps(run.fadeStep))
    { }
    /// Positions of frames k and k + 1, as RampedRun::PositionAt gives them.
    __m128d Positions(__m128d k) const
    {
        // The step grows by stepChange before each advance, so frame k has gathered 1 + 2 + ... +
        // k = k(k + 1) / 2 changes: frame 3 lies 3 * step + 6 * stepChange beyond the start.
        const __m128d triangle = _mm_mul_pd(_mm_mul_pd(k, _mm_add_pd(k, _mm_set1_pd(1.0))), _mm_set1_pd(0.5));
        return _mm_add_pd(_mm_add_pd(position_, _mm_mul_pd(k, step_)), _mm_mul_pd(stepChange_, triangle));
    }
    /// Levels of the frames whose k + 1 are the lanes of `next`, as RunGain gives them.
    __m128 Gains(__m128 next) const
    {
        // The caller lays out the lanes: 1, 2, 3, 4 for mono frames, or 1, 1, 2, 2 where left and
        // right of a frame share a level.
        const __m128 gain = _mm_add_ps(gain_, _mm_mul_ps(gainStep_, next));
        const __m128 fade = _mm_add_ps(fade_, _mm_mul_ps(fadeStep_, next));
        return _mm_mul_ps(_mm_mul_ps(gain, fade), _mm_set1_ps(AudioClip::kSampleScale));
    }

private:
    __m128d position_;
    __m128d step_;
    __m128d stepChange_;
    __m128 gain_;
    __m128 gainStep_;
    __m128 fade_;
    __m128 fadeStep_;
};

// The ramped counterpart of MonoBlocks. It returns only a count and leaves the run untouched;
// AddMonoRamped takes later positions from PositionAt, so rounding in the sums here does not reach
// the frames after the blocks.
int MonoRampedBlocks(const std::int16_t* data, const RampedRun& ramped, float* bus, int frames)
{
    const RunX4 run(ramped);
    // Frame k + 4 reads 4 * step + stepChange * (4k + 10) beyond frame k: the positions move on by sums,
    // which differ from PositionAt only in the last bits of a double.
    __m128d p01 = run.Positions(_mm_set_pd(1.0, 0.0));
    __m128d p23 = run.Positions(_mm_set_pd(3.0, 2.0));
    const __m128d change = _mm_set1_pd(ramped.stepChange);
    const __m128d fourSteps = _mm_set1_pd(4.0 * ramped.step);
    // The factors are 4k + 10 for frames 0 to 3, that is 10, 14, 18 and 22, with the high lane
    // written first.
    __m128d d01 = _mm_add_pd(fourSteps, _mm_mul_pd(change, _mm_set_pd(14.0, 10.0)));
    __m128d d23 = _mm_add_pd(fourSteps, _mm_mul_pd(change, _mm_set_pd(22.0, 18.0)));
    // When k grows by 4, 4k + 10 grows by 16, so each distance gains this same amount per block.
    const __m128d dd = _mm_mul_pd(change, _mm_set1_pd(16.0));
    __m128 next = _mm_set_ps(4.0f, 3.0f, 2.0f, 1.0f);
    int k = 0;
    for (; k + 4 <= frames; k += 4) {
        const __m128i i01 = _mm_cvttpd_epi32(p01);
        const __m128i i23 = _mm_cvttpd_epi32(p23);
        const __m128 t = _mm_movelh_ps(_mm_cvtpd_ps(_mm_sub_pd(p01, _mm_cvtepi32_pd(i01))),
                                       _mm_cvtpd_ps(_mm_sub_pd(p23, _mm_cvtepi32_pd(i23))));
        const int a = _mm_cvtsi128_si32(i01);
        const int b = _mm_cvtsi128_si32(_mm_shuffle_epi32(i01, 1));
        const int c = _mm_cvtsi128_si32(i23);
        const int d = _mm_cvtsi128_si32(_mm_shuffle_epi32(i23, 1));
        const __m128i ab = _mm_unpacklo_epi16(Load4(data + a - 1), Load4(data + b - 1));
        const __m128i cd = _mm_unpacklo_epi16(Load4(data + c - 1), Load4(data + d - 1));
        const __m128i taps01 = _mm_unpacklo_epi32(ab, cd);
        const __m128i taps23 = _mm_unpackhi_epi32(ab, cd);
        const __m128 y =
            _mm_mul_ps(HermiteX4(LowToFloat(taps01), HighToFloat(taps01), LowToFloat(taps23), HighToFloat(taps23), t),
                       run.Gains(next));
        float* out = bus + 2 * k;
        _mm_storeu_ps(out, _mm_add_ps(_mm_loadu_ps(out), _mm_unpacklo_ps(y, y)));
        _mm_storeu_ps(out + 4, _mm_add_ps(_mm_loadu_ps(out + 4), _mm_unpackhi_ps(y, y)));
        // The positions move before the distances grow: the first block must advance by the
        // distances for k = 0 to 3. In the other order the positions would run ahead of
        // PositionAt.
        p01 = _mm_add_pd(p01, d01);
        p23 = _mm_add_pd(p23, d23);
        d01 = _mm_add_pd(d01, dd);
        d23 = _mm_add_pd(d23, dd);
        next = _mm_add_ps(next, _mm_set1_ps(4.0f));
    }
    return k;
}

// The ramped counterpart of StereoBlocks, advancing by sums as MonoRampedBlocks does, but two
// frames at a time.
int StereoRampedBlocks(const std::int16_t* data, const RampedRun& ramped, float* bus, int frames)
{
    const RunX4 run(ramped);
    // Frame k + 2 reads 2 * step + stepChange * (2k + 3) beyond frame k.
    __m128d p = run.Positions(_mm_set_pd(1.0, 0.0));
    const __m128d change = _mm_set1_pd(ramped.stepChange);
    // 2k + 3 is 3 for frame 0 and 5 for frame 1, and it grows by 4 per block of two, which is the
    // factor in `dd`.
    __m128d d = _mm_add_pd(_mm_set1_pd(2.0 * ramped.step), _mm_mul_pd(change, _mm_set_pd(5.0, 3.0)));
    const __m128d dd = _mm_mul_pd(change, _mm_set1_pd(4.0));
    __m128 next = _mm_set_ps(2.0f, 2.0f, 1.0f, 1.0f);
    int k = 0;
    for (; k + 2 <= frames; k += 2) {
        const __m128i i = _mm_cvttpd_epi32(p);
        const __m128 t2 = _mm_cvtpd_ps(_mm_sub_pd(p, _mm_cvtepi32_pd(i)));
        const __m128 t = _mm_unpacklo_ps(t2, t2);
        const int a = _mm_cvtsi128_si32(i);
        const int b = _mm_cvtsi128_si32(_mm_shuffle_epi32(i, 1));
        const __m128i frameA = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 2 * (a - 1)));
        const __m128i frameB = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 2 * (b - 1)));
        const __m128 lowA = LowToFloat(frameA);
        const __m128 highA = HighToFloat(frameA);
        const __m128 lowB = LowToFloat(frameB);
        const __m128 highB = HighToFloat(frameB);
        const __m128 y = _mm_mul_ps(HermiteX4(_mm_movelh_ps(lowA, lowB), _mm_movehl_ps(lowB, lowA),
                                              _mm_movelh_ps(highA, highB), _mm_movehl_ps(highB, highA), t),
                                    run.Gains(next));
        float* out = bus + 2 * k;
        _mm_storeu_ps(out, _mm_add_ps(_mm_loadu_ps(out), y));
        p = _mm_add_pd(p, d);
        d = _mm_add_pd(d, dd);
        next = _mm_add_ps(next, _mm_set1_ps(2.0f));
    }
    return k;
}

#elif defined(QUORVEL_MIX_NEON)

int RampedBlocks(const float* from, float* to, float gain0, float step, int frames)
{
    const float32x4_t g0 = vdupq_n_f32(gain0);
    const float32x4_t s = vdupq_n_f32(step);
    const float32x4_t two = vdupq_n_f32(2.0f);
    // vld1q_f32 fills the lanes in memory order, so the values read forwards here, unlike the
    // arguments of _mm_set_ps.
    const float first[4] = {1.0f, 1.0f, 2.0f, 2.0f};
    float32x4_t index = vld1q_f32(first);
    int f = 0;
    for (; f + 2 <= frames; f += 2) {
        const float32x4_t gain = vaddq_f32(g0, vmulq_f32(s, index));
        vst1q_f32(to + 2 * f, vaddq_f32(vld1q_f32(to + 2 * f), vmulq_f32(vld1q_f32(from + 2 * f), gain)));
        index = vaddq_f32(index, two);
    }
    return f;
}

// Keeps the same contract as the SSE2 form: whole fours are done, `position` moves past them and
// the count is returned. Positions are worked out in scalar doubles, as 32-bit NEON has no double
// lanes, and the whole parts stay 64 bits wide.
int MonoBlocks(const std::int16_t* data, double& position, double step, float scaled, float* bus, int frames)
{
    const float32x4_t g = vdupq_n_f32(scaled);
    int k = 0;
    for (; k + 4 <= frames; k += 4) {
        double p[4];
        std::int64_t index[4];
        float t[4];
        for (int j = 0; j < 4; ++j) {
            p[j] = position + static_cast<double>(j) * step;
            index[j] = static_cast<std::int64_t>(p[j]);
            t[j] = static_cast<float>(p[j] - static_cast<double>(index[j]));
        }
        // Each frame's four taps, transposed so that each register holds one tap of all four frames.
        const int16x4x2_t ab = vtrn_s16(vld1_s16(data + index[0] - 1), vld1_s16(data + index[1] - 1));
        const int16x4x2_t cd = vtrn_s16(vld1_s16(data + index[2] - 1), vld1_s16(data + index[3] - 1));
        // The 16-bit transpose leaves a0 b0 a2 b2 in val[0] and a1 b1 a3 b3 in val[1]. Transposing
        // those as 32-bit pairs with c and d gives a0 b0 c0 d0 and a2 b2 c2 d2 here, and the odd
        // taps below.
        const int32x2x2_t even =
            vtrn_s32(vreinterpret_s32_s16(ab.val[0]), vreinterpret_s32_s16(cd.val[0])); // taps 0 and 2
        const int32x2x2_t odd =
            vtrn_s32(vreinterpret_s32_s16(ab.val[1]), vreinterpret_s32_s16(cd.val[1])); // taps 1 and 3
        // The taps go in as 0, 1, 2, 3, which means alternating between `even` and `odd`; Hermite
        // weighs each tap differently, so the order matters.
        const float32x4_t y =
            vmulq_f32(HermiteX4(ToFloat(vreinterpret_s16_s32(even.val[0])), ToFloat(vreinterpret_s16_s32(odd.val[0])),
                                ToFloat(vreinterpret_s16_s32(even.val[1])), ToFloat(vreinterpret_s16_s32(odd.val[1])),
                                vld1q_f32(t)),
                      g);
        float* out = bus + 2 * k;
        const float32x4x2_t both = vzipq_f32(y, y);
        vst1q_f32(out, vaddq_f32(vld1q_f32(out), both.val[0]));
        vst1q_f32(out + 4, vaddq_f32(vld1q_f32(out + 4), both.val[1]));
        position += 4.0 * step;
    }
    return k;
}

int StereoBlocks(const std::int16_t* data, double& position, double step, float scaled, float* bus, int frames)
{
    const float32x4_t g = vdupq_n_f32(scaled);
    int k = 0;
    for (; k + 2 <= frames; k += 2) {
        const double pa = position;
        const double pb = position + step;
        const auto a = static_cast<std::int64_t>(pa);
        const auto b = static_cast<std::int64_t>(pb);
        const float ta = static_cast<float>(pa - static_cast<double>(a));
        const float tb = static_cast<float>(pb - static_cast<double>(b));
        const float tv[4] = {ta, ta, tb, tb};
        const int16x8_t frameA = vld1q_s16(data + 2 * (a - 1));
        const int16x8_t frameB = vld1q_s16(data + 2 * (b - 1));
        const float32x4_t lowA = ToFloat(vget_low_s16(frameA));
        const float32x4_t highA = ToFloat(vget_high_s16(frameA));
        const float32x4_t lowB = ToFloat(vget_low_s16(frameB));
        const float32x4_t highB = ToFloat(vget_high_s16(frameB));
        // Each vcombine_f32 joins the left-right pair of one tap from frame A with the same tap
        // from frame B, giving lanes A left, A right, B left, B right to match `tv`.
        const float32x4_t y =
            vmulq_f32(HermiteX4(vcombine_f32(vget_low_f32(lowA), vget_low_f32(lowB)),
                                vcombine_f32(vget_high_f32(lowA), vget_high_f32(lowB)),
                                vcombine_f32(vget_low_f32(highA), vget_low_f32(highB)),
                                vcombine_f32(vget_high_f32(highA), vget_high_f32(highB)), vld1q_f32(tv)),
                      g);
        float* out = bus + 2 * k;
        vst1q_f32(out, vaddq_f32(vld1q_f32(out), y));
        position += 2.0 * step;
    }
    return k;
}

// The vector form of RunGain: the lanes of `next` are k + 1, and the sample scale is folded in, so
// the result multiplies raw interpolated samples.
inline float32x4_t RunGains(const RampedRun& run, float32x4_t next)
{
    const float32x4_t gain = vaddq_f32(vdupq_n_f32(run.gain), vmulq_f32(vdupq_n_f32(run.gainStep), next));
    const float32x4_t fade = vaddq_f32(vdupq_n_f32(run.fade), vmulq_f32(vdupq_n_f32(run.fadeStep), next));
    return vmulq_f32(vmulq_f32(gain, fade), vdupq_n_f32(AudioClip::kSampleScale));
}

// Asks PositionAt for each frame instead of summing distances, so the blocks read at the very
// positions the scalar frames would use.
int MonoRampedBlocks(const std::int16_t* data, const RampedRun& run, float* bus, int frames)
{
    const float first[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    float32x4_t next = vld1q_f32(first);
    int k = 0;
    for (; k + 4 <= frames; k += 4) {
        std::int64_t index[4];
        float t[4];
        for (int j = 0; j < 4; ++j) {
            const double p = run.PositionAt(k + j);
            index[j] = static_cast<std::int64_t>(p);
            t[j] = static_cast<float>(p - static_cast<double>(index[j]));
        }
        const int16x4x2_t ab = vtrn_s16(vld1_s16(data + index[0] - 1), vld1_s16(data + index[1] - 1));
        const int16x4x2_t cd = vtrn_s16(vld1_s16(data + index[2] - 1), vld1_s16(data + index[3] - 1));
        const int32x2x2_t even = vtrn_s32(vreinterpret_s32_s16(ab.val[0]), vreinterpret_s32_s16(cd.val[0]));
        const int32x2x2_t odd = vtrn_s32(vreinterpret_s32_s16(ab.val[1]), vreinterpret_s32_s16(cd.val[1]));
        const float32x4_t y =
            vmulq_f32(HermiteX4(ToFloat(vreinterpret_s16_s32(even.val[0])), ToFloat(vreinterpret_s16_s32(odd.val[0])),
                                ToFloat(vreinterpret_s16_s32(even.val[1])), ToFloat(vreinterpret_s16_s32(odd.val[1])),
                                vld1q_f32(t)),
                      RunGains(run, next));
        float* out = bus + 2 * k;
        const float32x4x2_t both = vzipq_f32(y, y);
        vst1q_f32(out, vaddq_f32(vld1q_f32(out), both.val[0]));
        vst1q_f32(out + 4, vaddq_f32(vld1q_f32(out + 4), both.val[1]));
        next = vaddq_f32(next, vdupq_n_f32(4.0f));
    }
    return k;
}

// As in MonoRampedBlocks, positions come from PositionAt, while both channels of a frame share one
// fraction and one level.
int StereoRampedBlocks(const std::int16_t* data, const RampedRun& run, float* bus, int frames)
{
    const float first[4] = {1.0f, 1.0f, 2.0f, 2.0f};
    float32x4_t next = vld1q_f32(first);
    int k = 0;
    for (; k + 2 <= frames; k += 2) {
        const double pa = run.PositionAt(k);
        const double pb = run.PositionAt(k + 1);
        const auto a = static_cast<std::int64_t>(pa);
        const auto b = static_cast<std::int64_t>(pb);
        const float ta = static_cast<float>(pa - static_cast<double>(a));
        const float tb = static_cast<float>(pb - static_cast<double>(b));
        const float tv[4] = {ta, ta, tb, tb};
        const int16x8_t frameA = vld1q_s16(data + 2 * (a - 1));
        const int16x8_t frameB = vld1q_s16(data + 2 * (b - 1));
        const float32x4_t lowA = ToFloat(vget_low_s16(frameA));
        const float32x4_t highA = ToFloat(vget_high_s16(frameA));
        const float32x4_t lowB = ToFloat(vget_low_s16(frameB));
        const float32x4_t highB = ToFloat(vget_high_s16(frameB));
        const float32x4_t y =
            vmulq_f32(HermiteX4(vcombine_f32(vget_low_f32(lowA), vget_low_f32(lowB)),
                                vcombine_f32(vget_high_f32(lowA), vget_high_f32(lowB)),
                                vcombine_f32(vget_low_f32(highA), vget_low_f32(highB)),
                                vcombine_f32(vget_high_f32(highA), vget_high_f32(highB)), vld1q_f32(tv)),
                      RunGains(run, next));
        float* out = bus + 2 * k;
        vst1q_f32(out, vaddq_f32(vld1q_f32(out), y));
        next = vaddq_f32(next, vdupq_n_f32(2.0f));
    }
    return k;
}

#else

// No vector unit known here: the plain loops do all the frames.
int RampedBlocks(const float*, float*, float, float, int) { return 0; }
// Returning 0 without touching `position` makes the scalar loop in AddMono start at frame 0 from
// the caller's own position.
int MonoBlocks(const std::int16_t*, double&, double, float, float*, int) { return 0; }
int StereoBlocks(const std::int16_t*, double&, double, float, float*, int) { return 0; }
int MonoRampedBlocks(const std::int16_t*, const RampedRun&, float*, int) { return 0; }
int StereoRampedBlocks(const std::int16_t*, const RampedRun&, float*, int) { return 0; }

#endif

} // namespace

// The vector blocks do what they can; the plain frames finish the rest.

void AddRamped(const float* from, float* to, float gain0, float step, int frames)
{
    const int f = RampedBlocks(from, to, gain0, step, frames);
    // AddRampedPlain counts its frames from 1 again, so the start gain is moved on by the f frames
    // already done: after 6 of 7 frames, the last one gets gain0 + 6 * step + step, just as in one
    // unbroken ramp.
    AddRampedPlain(from + 2 * f, to + 2 * f, gain0 + step * static_cast<float>(f), step, frames - f);
}

double AddMono(const std::int16_t* data, double position, double step, float gain, float* bus, int frames)
{
    const float scaled = gain * AudioClip::kSampleScale;
    // The block call runs once, as the loop's start value, and has already moved `position` when
    // the first scalar frame reads it. Of 10 frames, the blocks do 8 and the loop does frames 8
    // and 9.
    for (int k = MonoBlocks(data, position, step, scaled, bus, frames); k < frames; ++k) {
        MonoFrame(data, position, scaled, bus + 2 * k);
        position += step;
    }
    return position;
}

double AddStereo(const std::int16_t* data, double position, double step, float gain, float* bus, int frames)
{
    const float scaled = gain * AudioClip::kSampleScale;
    for (int k = StereoBlocks(data, position, step, scaled, bus, frames); k < frames; ++k) {
        StereoFrame(data, position, scaled, bus + 2 * k);
        position += step;
    }
    return position;
}

double AddMonoRamped(const std::int16_t* data, const RampedRun& run, float* bus, int frames)
{
    // The run is const, so the scalar frames need only the count k: position and level follow from
    // it.
    for (int k = MonoRampedBlocks(data, run, bus, frames); k < frames; ++k) {
        MonoFrame(data, run.PositionAt(k), RunGain(run, k), bus + 2 * k);
    }
    // Taken from the formula, not from the block loop's sums, so the voice resumes at the same
    // position whichever loops did the mixing.
    return run.PositionAt(frames);
}

double AddStereoRamped(const std::int16_t* data, const RampedRun& run, float* bus, int frames)
{
    for (int k = StereoRampedBlocks(data, run, bus, frames); k < frames; ++k) {
        StereoFrame(data, run.PositionAt(k), RunGain(run, k), bus + 2 * k);
    }
    return run.PositionAt(frames);
}

} // namespace Platform::MixLoops
