#pragma once

#include <complex>
#include <optional>
#include <span>
#include <vector>

namespace Quorvel::Tools {

/// How a note rings after its attack, measured from its samples alone: whether the noise between the
/// partials and the partials themselves carry on without a seam, and whether the partials decay as a
/// string's do.
struct RingFigures {
    /// The largest step of the energy between the partials (the mean over the stretches between them up
    /// to 8 kHz, in dB) from one 100 ms window to the next after the first 250 ms, the note's own decay
    /// trend removed, in dB.
    double betweenPartialsStepDb = 0.0;
    /// The largest step of a partial's level (1 to 8, those within 30 dB of the strongest) from one
    /// window of four periods to the next, 10 ms later, after the first 100 ms, its trend removed, in dB.
    double partialStepDb = 0.0;
    /// How much faster the fifth partial decays than the first, from 0.25 s on; none when it is too faint.
    std::optional<double> fifthOverFirstDecay;
    /// The most by which every audible partial's decay rate changes, all the same way, within 50 ms, in
    /// dB/s: how sharply the note's decay bends at its sharpest.
    double jointDecayChangeDbPerSecond = 0.0;
    /// B of f_k = k f0 sqrt(1 + B k^2) / sqrt(1 + B): the median over the partials 2 to 8 (those within
    /// 40 dB of the strongest) from 0.15 s on.
    double inharmonicity = 0.0;
};

/// The floor of a power spectrum between the partials of a `frequency` Hz note, for each bin below half
/// the rate (0 under half the fundamental): in each stretch one fundamental wide, the mean power of the
/// bins under its median, which the partial in it (or a stray one) leaves alone.
std::vector<double> FloorBetweenPartials(const std::vector<std::complex<double>>& spectrum, int sampleRate,
                                         double frequency);

/// The spectrum of `length` samples from `from` under a Blackman-Harris window, zero-padded to `size`.
std::vector<std::complex<double>> WindowedSpectrum(std::span<const float> samples, std::size_t from, std::size_t length,
                                                   std::size_t size);

/// Measures a mono note clip whose fundamental is about `frequency` Hz.
RingFigures MeasureRing(std::span<const float> samples, int sampleRate, double frequency);

/// The loudness (K-weighted, as NoteFigures' loudness) of the first `seconds` from the attack.
double AttackLoudness(std::span<const float> samples, int sampleRate, double seconds);

/// Pearson correlation of the first `count` samples of two clips.
double Correlation(std::span<const float> a, std::span<const float> b, std::size_t count);

} // namespace Quorvel::Tools
