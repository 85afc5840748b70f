#pragma once

#include <span>
#include <vector>

namespace Quorvel::Tools {

/// What sets how a string rings.
struct StringParameters {
    double frequency = 110.0;   // Hz, of the fundamental
    double inharmonicity = 0.0; // B of f_k = k f0 sqrt(1 + B k^2) / sqrt(1 + B)
    double decay = 0.5;         // nepers per second at 0 Hz
    double brightness = 0.0;    // how much faster higher partials fade: nepers per second per Hz^2
};

/// A plucked string as a delay loop: an integer delay, a one-pole loss filter (the decay, faster for the
/// higher partials), a cascade of first-order allpasses for the stiffness that lifts the upper partials,
/// and a first-order allpass for the fraction of a sample the pitch needs.
class StringModel {
public:
    StringModel(const StringParameters& parameters, int sampleRate);

    /// The string driven by the excitation, `length` samples long.
    std::vector<float> Ring(std::span<const float> excitation, std::size_t length) const;
    /// The excitation that makes the string sound the recording: Ring of it gives the recording back.
    std::vector<float> Excitation(std::span<const float> recording) const;

    /// The frequency of the loop's k-th resonance, in Hz.
    double PartialFrequency(int k) const;
    /// The decay of a partial at `frequency` Hz, in nepers per second.
    double DecayAt(double frequency) const;

private:
    struct Loop;
    double PhaseDelay(double omega) const;
    void Design(const StringParameters& parameters);

    int sampleRate;
    int delay = 1;
    double lossGain = 1.0;
    double lossPole = 0.0;
    std::vector<double> dispersion; // allpass coefficients
    double fraction = 0.0;          // allpass coefficient
};

} // namespace Quorvel::Tools
