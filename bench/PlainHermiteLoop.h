#pragma once

#include <cstdint>

namespace Bench {

/// The reference the mixer is measured against: a plain scalar Hermite loop over a mono 16-bit clip,
/// adding into an interleaved stereo bus. Built with the benchmarks' flags and auto-vectorisation off.
double PlainHermiteLoop(const std::int16_t* data, double position, double step, float gain, float* bus, int frames);

} // namespace Bench
