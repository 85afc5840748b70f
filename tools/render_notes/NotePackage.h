#pragma once

#include "Clip.h"
#include "NoteSynth.h"

#include <string>
#include <vector>

namespace Quorvel::Tools {

/// One note recording of a sound package.
struct PackageNote {
    int key = 0;
    Clip clip;
};

/// The note recordings of one General MIDI preset across the guitar's range (E2 to E6), made to sound like
/// one instrument: every note rings out to 45 dB under its peak (8 s at most) on a tail that keeps decaying
/// as a string does, and neighbouring notes match in loudness and in how fast they fade. The attack of
/// every note stays as recorded.
class NotePackage {
public:
    static constexpr int LOWEST_KEY = 40;  // E2
    static constexpr int HIGHEST_KEY = 88; // E6
    static constexpr double LONGEST_SECONDS = 8.0;
    /// How far under its peak a note has fallen where its closing fade begins.
    static constexpr double RING_OUT_DB = 46.0;
    /// Six strings sounding together add up to about full scale.
    static constexpr float PEAK = 0.5f;

    NotePackage(const NoteSynth& synth, int program);

    const std::vector<PackageNote>& Notes() const { return notes; }

private:
    std::vector<PackageNote> notes;
};

} // namespace Quorvel::Tools
