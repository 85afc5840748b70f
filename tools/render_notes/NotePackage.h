#pragma once

#include "Clip.h"
#include "NoteSynth.h"

#include <string>
#include <vector>

namespace Quorvel::Tools {

/// One note of a sound package: its variants, each a pluck of its own.
struct PackageNote {
    int key = 0;
    std::vector<Clip> variants;
};

/// The note recordings of one General MIDI preset across the range the tunings reach (B1 to G6), made to
/// sound like one instrument: every note rings out to 45 dB under its peak (8 s at most), neighbouring
/// notes match in loudness over their first 0.1 s, 0.25 s and second and in how fast they fade, and each
/// note comes as VARIANTS plucks that differ a little, as a player's do.
class NotePackage {
public:
    static constexpr int LOWEST_KEY = 35;  // B1
    static constexpr int HIGHEST_KEY = 91; // G6
    static constexpr int VARIANTS = 3;
    static constexpr double LONGEST_SECONDS = 8.0;
    /// How far under its peak a note has fallen where its closing fade begins.
    static constexpr double RING_OUT_DB = 46.0;
    /// Six strings sounding together add up to about full scale.
    static constexpr float PEAK = 0.5f;

    enum class Ringing {
        /// The whole note from a string model driven by the recorded attack (plucked strings).
        STRING_MODEL,
        /// The recording as it is, its looped part replaced by its partials continued (sounds that are no
        /// plain string: the overdriven guitar).
        RECORDED_PARTIALS,
    };

    NotePackage(const NoteSynth& synth, int program, Ringing ringing);

    const std::vector<PackageNote>& Notes() const { return notes; }

private:
    std::vector<PackageNote> notes;
};

} // namespace Quorvel::Tools
