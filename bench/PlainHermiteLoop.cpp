/*
 * Resamples a mono clip by fitting a cubic through four neighbouring samples for each output
 * frame, and adds the result equally to both channels of the bus.
 */
#include "PlainHermiteLoop.h"

namespace Bench {

double PlainHermiteLoop(const std::int16_t* data, double position, double step, float gain, float* bus, int frames)
{
    const float scaled = gain / 32768.0f;
    for (int k = 0; k < frames; ++k) {
        // Position 10.25 gives i = 10 and t = 0.25 and reads samples 9 to 12. Nothing is
        // bounds-checked, so the caller keeps position at 1 or more and the last read inside the
        // clip.
        const auto i = static_cast<std::int64_t>(position);
        const auto t = static_cast<float>(position - static_cast<double>(i));
        const std::int16_t* p = data + i - 1;
        const float xm1 = p[0];
        const float x0 = p[1];
        const float x1 = p[2];
        const float x2 = p[3];
        const float c1 = 0.5f * (x1 - xm1);
        const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
        const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
        const float y = (((c3 * t + c2) * t + c1) * t + x0) * scaled;
        bus[2 * k] += y;
        bus[2 * k + 1] += y;
        position += step;
    }
    // Passed back in as the next call's position, this continues the clip without a jump.
    return position;
}

} // namespace Bench
