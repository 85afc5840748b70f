#include "PartialTail.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>

namespace Quorvel::Tools {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr std::size_t LONGEST_WINDOW = 4096;
constexpr int MAX_PARTIALS = 40;
constexpr double HIGHEST_PARTIAL_HZ = 10000.0;
// Partials this far under the strongest add nothing a listener hears.
constexpr double FAINTEST_PARTIAL = 1e-4;
// A string's partials lose energy faster the higher they are; a fit that says otherwise has caught a beat
// or a body resonance, so each partial decays at least this much faster than the one below it.
constexpr double DECAY_STEP = 0.08;   // nepers per second, about 0.7 dB/s
constexpr double SLOWEST_DECAY = 0.2; // nepers per second, about 1.7 dB/s

struct Window {
    double centre; // seconds
    std::complex<double> value;
};

// The stretch demodulated at `frequency` in Hann windows: a steady partial at that frequency gives the same
// phase in every window, one slightly off turns its phase window by window.
std::vector<Window> Demodulate(std::span<const float> samples, int rate, double frequency, std::size_t from,
                               std::size_t until, std::size_t length, std::size_t hop)
{
    std::vector<double> hann(length);
    double weights = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
        hann[i] = 0.5 - 0.5 * std::cos(TWO_PI * static_cast<double>(i) / static_cast<double>(length));
        weights += hann[i];
    }
    std::vector<Window> windows;
    const std::complex<double> step = std::polar(1.0, -TWO_PI * frequency / rate);
    for (std::size_t at = from; at + length <= until; at += hop) {
        std::complex<double> phasor = std::polar(1.0, -TWO_PI * frequency * static_cast<double>(at) / rate);
        std::complex<double> sum = 0.0;
        for (std::size_t i = 0; i < length; ++i) {
            sum += samples[at + i] * hann[i] * phasor;
            phasor *= step;
        }
        windows.push_back({(static_cast<double>(at) + 0.5 * static_cast<double>(length)) / rate, 2.0 * sum / weights});
    }
    return windows;
}

// The frequency offset that the windows' phase turn shows, weighted by their strength.
double PhaseDrift(const std::vector<Window>& windows, double hopSeconds)
{
    std::complex<double> turn = 0.0;
    for (std::size_t i = 1; i < windows.size(); ++i) {
        turn += windows[i].value * std::conj(windows[i - 1].value);
    }
    return std::arg(turn) / (TWO_PI * hopSeconds);
}

} // namespace

PartialTail::PartialTail(std::span<const float> samples, int sampleRate, double fundamental, std::size_t from,
                         std::size_t until)
    : sampleRate(sampleRate),
      until(until)
{
    const double rate = sampleRate;
    // The window must tell neighbouring partials apart (a Hann main lobe is 4 / length wide), and at least
    // three of them must fit the stretch.
    const auto shortest = static_cast<std::size_t>(std::ceil(4.0 * rate / fundamental));
    std::size_t length = LONGEST_WINDOW;
    while (length > shortest && 2 * length > until - from) {
        length /= 2;
    }
    length = std::max(length, shortest);
    const std::size_t hop = length / 4;
    if (until <= from || until - from < length + 2 * hop) {
        throw std::runtime_error("recording too short to continue");
    }
    const double hopSeconds = static_cast<double>(hop) / rate;
    const double end = static_cast<double>(until) / rate;

    double stretch = 1.0; // the string's inharmonicity lifts the upper partials a little above k times f0
    double strongest = 0.0;
    for (int k = 1; k <= MAX_PARTIALS; ++k) {
        double frequency = k * fundamental * stretch;
        if (frequency > std::min(HIGHEST_PARTIAL_HZ, 0.45 * rate)) {
            break;
        }
        std::vector<Window> windows;
        bool found = true;
        for (int pass = 0; pass < 3; ++pass) {
            windows = Demodulate(samples, sampleRate, frequency, from, until, length, hop);
            const double drift = PhaseDrift(windows, hopSeconds);
            if (std::fabs(frequency + drift - k * fundamental * stretch) > 0.25 * fundamental) {
                found = false;
                break;
            }
            frequency += drift;
        }
        if (!found) {
            continue;
        }
        windows = Demodulate(samples, sampleRate, frequency, from, until, length, hop);

        // A straight line through the log magnitudes gives the decay and the amplitude at the end.
        double st = 0.0, sl = 0.0, stt = 0.0, stl = 0.0;
        for (const Window& w : windows) {
            const double l = std::log(std::max(std::abs(w.value), 1e-12));
            st += w.centre;
            sl += l;
            stt += w.centre * w.centre;
            stl += w.centre * l;
        }
        const double n = static_cast<double>(windows.size());
        const double slope = (n * stl - st * sl) / (n * stt - st * st);
        const double amplitude = std::exp(sl / n + slope * (end - st / n));
        strongest = std::max(strongest, amplitude);
        partials.push_back({frequency, amplitude, std::arg(windows.back().value), -slope});
        stretch = frequency / (k * fundamental);
    }
    std::erase_if(partials, [strongest](const Partial& p) { return p.amplitude < FAINTEST_PARTIAL * strongest; });
    if (partials.empty()) {
        throw std::runtime_error("no partials found");
    }
    double floor = SLOWEST_DECAY - DECAY_STEP;
    for (Partial& p : partials) {
        p.decay = std::max(p.decay, floor + DECAY_STEP);
        floor = p.decay;
    }
}

void PartialTail::Continue(std::vector<float>& samples, std::size_t crossfade, std::size_t length) const
{
    const std::size_t first = until - std::min(crossfade, until);
    samples.resize(std::max(samples.size(), length));
    std::vector<double> tail(length - first, 0.0);
    const double rate = sampleRate;
    for (const Partial& p : partials) {
        const double ahead = static_cast<double>(first) - static_cast<double>(until);
        std::complex<double> value = std::polar(p.amplitude * std::exp(-p.decay * ahead / rate),
                                                p.phase + TWO_PI * p.frequency * static_cast<double>(first) / rate);
        const std::complex<double> step = std::exp(std::complex<double>(-p.decay, TWO_PI * p.frequency) / rate);
        for (double& t : tail) {
            t += value.real();
            value *= step;
        }
    }
    for (std::size_t i = first; i < length; ++i) {
        const double fit = tail[i - first];
        if (i < until) {
            const double in = 0.5 -
                0.5 * std::cos(std::numbers::pi * static_cast<double>(i - first) / static_cast<double>(until - first));
            samples[i] = static_cast<float>((1.0 - in) * samples[i] + in * fit);
        } else {
            samples[i] = static_cast<float>(fit);
        }
    }
    samples.resize(length);
}

} // namespace Quorvel::Tools
