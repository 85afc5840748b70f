#pragma once

#include "chords/Chord.h"
#include "guitar/GuitarSetup.h"
#include "guitar/Tuning.h"
#include "platform/core/Engine.h"

#include <map>
#include <string>
#include <vector>

namespace Quorvel::Guitar {

/// Where a chord is played on the guitar as it is set up: a chord still means the chord it sounds, so
/// with another tuning or a capo it is voiced afresh by the voicing finder. Main thread only.
class ChordVoicings {
public:
    /// The chord's frets on a guitar in `tuning` with a capo at `capo`: its own frets in standard tuning
    /// with no capo, else the finder's first voicing of the chord it names (its own frets, with an
    /// error, for a chord the finder cannot voice).
    static Chord::Positions PositionsFor(const Chord& chord, const Tuning& tuning, int capo);
    /// As above for the guitar set up now, in the variant chosen for the chord (ChordVariants; its last
    /// one for a number past its list). Each chord is voiced once a setup (about 60 microseconds), when
    /// it is first asked for; a new setup starts afresh.
    static Chord::Positions PositionsFor(const Chord& chord);
    /// Every voicing of the chord, the first being what PositionsFor plays with no variant chosen: in
    /// standard tuning with no capo its own frets, then the finder's others; else the finder's list (its
    /// own frets alone for a chord the finder cannot voice).
    static std::vector<Chord::Positions> VariantsFor(const Chord& chord, const Tuning& tuning, int capo);
    /// As above for the guitar set up now, voiced once a setup.
    static const std::vector<Chord::Positions>& VariantsFor(const Chord& chord);
    /// The chord the hand's shape makes under a capo at `capo` ("G shape" for C at 5); empty with none.
    static std::string ShapeName(const Chord& chord, int capo);
    /// The lowest fret the positions play (0 with an open string), as Chord::FirstFretIndex counts.
    static int FirstFretIndex(const Chord::Positions& positions);

private:
    struct ClassState : Platform::Service {
        GuitarSetup::Values voicedFor{};
        std::map<std::string, std::vector<Chord::Positions>> voiced;
    };
    static ClassState& State();
};

} // namespace Quorvel::Guitar
