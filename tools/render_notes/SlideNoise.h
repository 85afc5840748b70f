#pragma once

#include "Clip.h"

namespace Quorvel::Tools {

/// The noise of a finger sliding along a wound string: band-passed noise, ridged by the windings the
/// finger crosses, at a winding rate that follows the hand's speed. Each variant is a little different and
/// always the same.
class SlideNoise {
public:
    enum class Speed { Fast, Slow };

    SlideNoise(Speed speed, int variant);

    Clip Render(int sampleRate) const;
    double Seconds() const { return seconds; }

private:
    unsigned seed;
    double seconds;
    double peakWindingRate; // windings crossed per second at the hand's top speed
    double speedPeakSkew;   // below 1 the hand reaches top speed early, above 1 late
    double ridgeSharpness;  // exponent of the ridge pulse; higher gives a harder zip
    double brightCentre;    // Hz, the scrape of the winding edges
    double brightQ;
    double bodyCentre; // Hz, the duller rub of the finger
    float level;       // peak level, varied a little per variant
};

} // namespace Quorvel::Tools
