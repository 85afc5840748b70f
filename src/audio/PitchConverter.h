#pragma once

namespace Quorvel::Guitar {

/// Semitones to a playback-rate factor, on the base 1.05946 (a touch under the twelfth root of 2).
class PitchConverter {
public:
    static float SemitoneToPitch(int semitones);
    static float SemitoneToPitch(float semitones);
};

} // namespace Quorvel::Guitar
