#pragma once

#include <cstdint>

namespace Platform::MixLoops {

// The mixer's inner loops. First, a 16-bit clip read at a fractional position with 4-point Hermite (Catmull-Rom)
// interpolation, scaled and added into an interleaved stereo bus. The caller guarantees that all four taps
// of every frame lie inside the clip (1 <= position and position + (frames - 1) * step < length - 2).
// Each returns the position after the last frame. The vector forms (SSE2 on x86-64, NEON on ARM) give
// the plain forms' output to within float rounding; elsewhere they are the plain forms.

/// A mono clip: both channels of the bus get the same sample. `gain` is the linear level.
double AddMono(const std::int16_t* data, double position, double step, float gain, float* bus, int frames);
/// An interleaved stereo clip.
double AddStereo(const std::int16_t* data, double position, double step, float gain, float* bus, int frames);

/// The plain C++ forms, one frame at a time.
double AddMonoPlain(const std::int16_t* data, double position, double step, float gain, float* bus, int frames);
double AddStereoPlain(const std::int16_t* data, double position, double step, float gain, float* bus, int frames);

/// A run of frames over which a voice's ramps move: the read step grows by `stepChange` each frame (a
/// pitch ramp) and two levels move linearly (its gain and its fade). Frame k, from 0, reads the clip at
/// position + k * step + stepChange * k * (k + 1) / 2 and is scaled by
/// (gain + gainStep * (k + 1)) * (fade + fadeStep * (k + 1)): each ramp gives a frame its next value.
struct RampedRun {
    double position = 0;
    double step = 0;
    double stepChange = 0;
    float gain = 1;
    float gainStep = 0;
    float fade = 1;
    float fadeStep = 0;

    /// Where frame `k` reads; PositionAt(frames) is where the next run starts.
    double PositionAt(int k) const
    {
        const auto n = static_cast<double>(k);
        return position + n * step + stepChange * (n * (n + 1.0) * 0.5);
    }
};

/// AddMono and AddStereo while ramps run; the same guarantee on the taps, for every frame's position.
double AddMonoRamped(const std::int16_t* data, const RampedRun& run, float* bus, int frames);
double AddStereoRamped(const std::int16_t* data, const RampedRun& run, float* bus, int frames);
double AddMonoRampedPlain(const std::int16_t* data, const RampedRun& run, float* bus, int frames);
double AddStereoRampedPlain(const std::int16_t* data, const RampedRun& run, float* bus, int frames);

/// Adds an interleaved stereo bus into another at a gain that moves linearly over the frames: frame f
/// gets gain0 + step * (f + 1), so the last frame reaches the chunk's target.
void AddRamped(const float* from, float* to, float gain0, float step, int frames);
void AddRampedPlain(const float* from, float* to, float gain0, float step, int frames);

/// 4-point, 3rd-order Hermite interpolation between x0 and x1 at t in [0, 1).
inline float Hermite(float xm1, float x0, float x1, float x2, float t)
{
    const float c1 = 0.5f * (x1 - xm1);
    const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
    const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
    return ((c3 * t + c2) * t + c1) * t + x0;
}

} // namespace Platform::MixLoops
