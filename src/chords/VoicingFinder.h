#pragma once

#include "chords/Chord.h"
#include "chords/ChordFormula.h"
#include "guitar/Tuning.h"

#include <vector>

namespace Quorvel::Guitar {

/// Finds the ways a hand can play a chord on a tuned guitar with a capo, best first.
///
/// A voicing gives each string a fret on the neck (a string left open sounds at the capo's fret, so it
/// holds the capo's fret) or Chord::INACTIVE_STRING. It is playable when the fretted frets (those above
/// the capo) span at most three, it needs at most four fingers (see FingersNeeded), every muted string lies at
/// an edge of the neck or beside a fretted string, and no fret lies below the capo. It sounds every
/// required tone of the formula and nothing outside it, with the root lowest; when no voicing has the root
/// lowest, the others are given instead, so every chord can sound. An open string rings only while the
/// hand stays within three frets of the capo (the span counts it as fretted at the capo), and the index
/// finger is the only one that lies across strings. The search stays within the first positions above
/// the capo, where a chord chart keeps a chord's shapes, and goes on up the neck only for a chord that
/// cannot be voiced there with its root lowest.
///
/// Ranked by: more strings sounding, then the lower position (lowest fretted fret), then more open
/// strings, then fewer fingers; ties keep the frets' order so that the result is stable.
class VoicingFinder {
public:
    /// The highest fret a voicing may use.
    static constexpr int MaxFret = 24;
    /// The highest lowest-fretted-fret above the capo that the search visits.
    static constexpr int HighestPositionAboveCapo = 7;
    static constexpr int MaxFingers = 4;
    static constexpr int MaxSpan = 3;

    /// Every playable voicing of the chord whose root is `rootPitchClass` (0 for C), best first.
    static std::vector<Chord::Positions> Find(const Tuning& tuning, int capo, int rootPitchClass,
                                              const ChordFormula& formula);

    /// Fingers a hand needs for the voicing's fretted strings: the index finger takes the lowest fretted
    /// string and, at the lowest fretted fret, lies on across the strings above it as far as each is
    /// fretted there or higher (a barre); every other fretted string takes a finger of its own.
    static int FingersNeeded(const Chord::Positions& frets, int capo);
};

} // namespace Quorvel::Guitar
