/*
 * Turns a sweep's crossings into audio-clock times, measured from whichever crossing is asked for
 * first.
 */
#include "guitar/SweepRoll.h"

#include <algorithm>

namespace Quorvel::Guitar {

SweepRoll::SweepRoll(double lastTime, double time, double dspNow)
    : span_(std::clamp(time - lastTime, 0.0, LongestStrokeSeconds)),
      dspNow_(dspNow)
{ }

double SweepRoll::DspTimeAt(float fraction)
{
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (firstFraction_ < 0) {
        firstFraction_ = fraction;
        return 0;
    }
    // With a span of 0.02 s, crossings at 0.25 and 0.75 lie 0.01 s apart; one behind the first
    // gives 0.
    const double later = static_cast<double>(std::max(fraction - firstFraction_, 0.0f)) * span_;
    return later > 0 ? dspNow_ + later : 0;
}

} // namespace Quorvel::Guitar
