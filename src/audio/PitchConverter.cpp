/*
 * Raises a fixed ratio to the number of semitones, so 0 gives 1 and negative counts give factors
 * below 1.
 */
#include "audio/PitchConverter.h"

#include <cmath>

namespace Quorvel::Guitar {

namespace {
// The single-precision base, widened: 1.0594600439071655.
constexpr double SemitoneRatio = static_cast<double>(1.05946f);
} // namespace

float PitchConverter::SemitoneToPitch(int semitones)
{
    return static_cast<float>(std::pow(SemitoneRatio, static_cast<double>(semitones)));
}

// Takes fractions of a semitone: 0.5 gives about 1.0293.
float PitchConverter::SemitoneToPitch(float semitones)
{
    return static_cast<float>(std::pow(SemitoneRatio, static_cast<double>(semitones)));
}

} // namespace Quorvel::Guitar
