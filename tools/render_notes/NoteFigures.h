#pragma once

#include <optional>
#include <span>
#include <vector>

namespace Quorvel::Tools {

/// What a listener hears of one note recording, measured from its samples alone.
struct NoteFigures {
    double seconds = 0.0;
    /// Where the sound first reaches 40 dB under its peak.
    double attackSeconds = 0.0;
    /// K-weighted mean-square level of the first second from the attack, in dB (LUFS on a mono clip).
    double loudness = 0.0;
    /// From the attack until the level first falls 20 dB under its peak; the clip's length when it never does.
    double fall20Seconds = 0.0;
    /// The level of the 10 ms before the closing fade (the last 0.3 s), in dB against the peak.
    double levelBeforeFade = 0.0;
    /// The level from 1.0 to 1.3 s after the attack, where slid-to notes begin, in dB of full scale.
    double slideLevel = 0.0;
    /// How far apart the decay rates of the partials (1 to 8, those within 40 dB of the strongest) lie over
    /// the tail, from 1 s after the attack until 40 dB under the peak, in dB per second: about 0 when a loop
    /// repeats one waveform under a fading envelope. None when the note has no such tail of half a second.
    std::optional<double> tailSpread;
};

/// The levels of the clip in blocks of `BLOCK_SECONDS`, as RMS in dB of full scale.
class LevelEnvelope {
public:
    static constexpr double BLOCK_SECONDS = 0.01;

    LevelEnvelope(std::span<const float> samples, int sampleRate);

    double PeakDb() const { return peakDb; }
    std::size_t PeakBlock() const { return peakBlock; }
    /// The level of the block holding `seconds`.
    double DbAt(double seconds) const;
    /// Seconds from the clip's start to the first block after the peak `dbUnderPeak` under it, if any.
    std::optional<double> FirstBelowPeak(double dbUnderPeak) const;

private:
    std::vector<double> db;
    double peakDb = -200.0;
    std::size_t peakBlock = 0;
};

/// Length of the closing fade every note clip ends with.
inline constexpr double NOTE_FADE_SECONDS = 0.3;

/// What neighbouring notes of a package have in common: the steps of loudness and of fall time from each
/// note to the next one up, and the loudness from the lowest note to the highest.
struct NeighbourSteps {
    std::vector<double> loudness;  // dB, either way
    std::vector<double> fallRatio; // the longer fall time over the shorter
    double loudnessSpan = 0.0;     // dB, either way
};

NeighbourSteps MeasureSteps(const std::vector<NoteFigures>& notesByKey);

/// Measures a mono note clip whose fundamental is `frequency` Hz.
NoteFigures MeasureNote(std::span<const float> samples, int sampleRate, double frequency);

/// The K-weighted mean square of each whole block of `blockLength` samples.
std::vector<double> KWeightedBlocks(std::span<const float> samples, int sampleRate, std::size_t blockLength);

/// K-weighted mean-square level in dB of the span.
double KWeightedLoudness(std::span<const float> samples, int sampleRate);

} // namespace Quorvel::Tools
