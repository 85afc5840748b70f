#pragma once

#include "Clip.h"
#include "StringModel.h"

#include <cstdint>
#include <vector>

namespace Quorvel::Tools {

/// A note's recording up to where the soundfont's sample starts looping.
struct RecordedNote {
    int key = 0;
    Clip clip;         // starts on the attack
    std::size_t until; // samples of it that are recorded sound
};

/// How one pluck differs from the others of its note.
struct Pluck {
    double cents = 0.0;
    /// A second reflection of the pluck, `positionDepth` strong, `positionFraction` of a period later: a
    /// pluck a little nearer to or further from the bridge.
    double positionDepth = 0.0;
    double positionFraction = 0.0;
    /// Brighter (above 0) or duller: a harder or softer pluck.
    double tilt = 0.0;
    std::uint32_t seed = 1;
};

/// The string that sounds the recording's partials: their frequencies and decays fitted as a string's.
StringParameters MeasureString(const RecordedNote& note);

/// Each of the measured strings replaced by the local trend through its neighbours (a weighted straight
/// line over the keys within a few semitones), so no parameter jumps where the soundfont changes sample.
std::vector<StringParameters> SmoothAcrossNeck(const std::vector<int>& keys,
                                               const std::vector<StringParameters>& measured);

/// Commuted synthesis: the recording inverse-filtered by the string gives the pluck and the body's answer
/// as an excitation; its attack drives the string, which sounds the whole note, and the noise and body
/// texture between the partials (the recording's floor there, as steady noise of its colour) carry on
/// under them as they decay.
Clip RenderPluck(const RecordedNote& note, const StringParameters& string, const Pluck& pluck, double seconds);

} // namespace Quorvel::Tools
