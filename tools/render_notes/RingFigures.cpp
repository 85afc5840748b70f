/*
 * Reduces one note clip to a few figures about its ring, all timed from the attack, the first
 * sample to reach a hundredth of the peak. The partials' frequencies are found first, since the
 * rest is laid out around them. From there two paths run: long windowed spectra give the level
 * between the partials, and short demodulated windows give each partial's own level over time.
 * Both end as evenly spaced series in dB, whose steps are judged against their local trend, and
 * lines fitted to the partials' series give the decay rates. Nothing is kept between calls.
 */
#include "RingFigures.h"

#include "Fft.h"
#include "LineFit.h"
#include "NoteFigures.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace Quorvel::Tools {

namespace {

using Complex = std::complex<double>;
constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr int PARTIALS = 8;
constexpr double AUDIBLE_DB = 30.0;
// Used twice: against the whole note's peak, to set where measuring stops, and against each
// partial's own starting level, to end its track.
constexpr double MEASURED_UNTIL_DB = 40.0;
// Under this a partial's level is more the 16-bit rounding than the partial.
constexpr double FAINTEST = 3e-4;
// Also the time scale of the tracks: value i of a track lies i times this after its first window,
// and the line fits rely on that.
constexpr double HOP_SECONDS = 0.01;
constexpr double INHARMONICITY_AUDIBLE = 0.01; // 40 dB
constexpr double CLEAR_OF_FLOOR = 10.0;        // 20 dB
constexpr double BETWEEN_HOP_SECONDS = 0.1;
constexpr double BETWEEN_FROM_SECONDS = 0.25;
constexpr double BETWEEN_HIGHEST_HZ = 8000.0;
constexpr double PARTIALS_FROM_SECONDS = 0.1;
constexpr double DECAYS_FROM_SECONDS = 0.25;
// Reaches this far to both sides, so with 10 ms hops a local rate is a line through 21 values.
constexpr double RATE_HALF_SPAN_SECONDS = 0.1;
constexpr double RATE_CHANGE_SECONDS = 0.05;
// The trend a step is measured against: the mean step over this many steps either side.
constexpr int STEP_TREND_HOPS = 10;
constexpr int BETWEEN_TREND_HOPS = 5;

// The first sample within 40 dB of the peak. In a silent clip the threshold is 0 and the first
// sample meets it, so the result is 0, as it is for an empty clip.
std::size_t AttackIndex(std::span<const float> samples)
{
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    const auto it =
        std::find_if(samples.begin(), samples.end(), [peak](float s) { return std::fabs(s) >= 0.01f * peak; });
    return static_cast<std::size_t>(it - samples.begin());
}

// The Hann-windowed stretch demodulated at `frequency`: the partial's amplitude and phase.
Complex Demodulate(std::span<const float> samples, int rate, double frequency, std::size_t from, std::size_t length)
{
    Complex sum = 0.0;
    double weights = 0.0;
    const Complex step = std::polar(1.0, -TWO_PI * frequency / rate);
    // The phasor starts at the angle it would have reached from sample 0, so the phases of two
    // stretches share one reference. PartialFrequencies compares them to see how far a frequency
    // is off.
    Complex phasor = std::polar(1.0, -TWO_PI * frequency * static_cast<double>(from) / rate);
    for (std::size_t i = 0; i < length && from + i < samples.size(); ++i) {
        const double w = 0.5 - 0.5 * std::cos(TWO_PI * (static_cast<double>(i) + 0.5) / static_cast<double>(length));
        sum += static_cast<double>(samples[from + i]) * w * phasor;
        weights += w;
        phasor *= step;
    }
    // A sinusoid splits evenly between its positive and negative frequency, and only one half
    // lands here, hence the 2. Dividing by the weights actually used keeps the amplitude right
    // when the clip ends inside the stretch; a stretch wholly past the end gives 0.
    return weights > 0.0 ? 2.0 * sum / weights : 0.0;
}

// The bound keeps silence finite, at -240 dB.
double Db(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-12)); }

// The frequencies of the partials 1 to PARTIALS near `from`: the spectrum's peak near where each is
// expected, refined by how far its phase turns over a fifth of a second.
std::vector<double> PartialFrequencies(std::span<const float> samples, int rate, double frequency, std::size_t from)
{
    const auto length = static_cast<std::size_t>(0.2 * rate);
    std::size_t size = 1;
    // Padding to at least eight times the stretch makes the bins fine enough for the peak search:
    // at 48000 Hz, 9600 samples become 131072 and a bin is about 0.37 Hz.
    while (size < 8 * length) {
        size <<= 1;
    }
    std::vector<Complex> spectrum(size, 0.0);
    for (std::size_t i = 0; i < length && from + i < samples.size(); ++i) {
        const double w = 0.5 - 0.5 * std::cos(TWO_PI * (static_cast<double>(i) + 0.5) / static_cast<double>(length));
        spectrum[i] = samples[from + i] * w;
    }
    Fft(spectrum);
    const double binHz = static_cast<double>(rate) / static_cast<double>(size);
    std::vector<double> found;
    double stretch = 1.0;
    double first = frequency;
    for (int k = 1; k <= PARTIALS && k * frequency * stretch < 0.45 * rate; ++k) {
        // The stretch found at the previous partial carries over, so the search follows a stiff
        // string's partials as they drift sharp of the plain multiples.
        const double expected = k * first * stretch;
        // Bins 1 to size / 2 - 2 leave a neighbour on both sides of the peak for the parabola
        // below. Reaching 0.3 of the fundamental either way keeps the adjacent partials out of the
        // search.
        const auto low = static_cast<std::size_t>(std::max(1.0, (expected - 0.3 * frequency) / binHz));
        const auto high = std::min(size / 2 - 2, static_cast<std::size_t>((expected + 0.3 * frequency) / binHz));
        std::size_t best = low;
        for (std::size_t b = low; b <= high; ++b) {
            if (std::abs(spectrum[b]) > std::abs(spectrum[best])) {
                best = b;
            }
        }
        const double l = std::log(std::abs(spectrum[best - 1]) + 1e-20);
        const double c = std::log(std::abs(spectrum[best]) + 1e-20);
        const double r = std::log(std::abs(spectrum[best + 1]) + 1e-20);
        const double denominator = l - 2.0 * c + r;
        // The top of the parabola through the three log magnitudes places the peak between bins;
        // three equal values have no top, so the bin itself stands.
        double f = (static_cast<double>(best) + (denominator != 0.0 ? 0.5 * (l - r) / denominator : 0.0)) * binHz;
        const auto gap = static_cast<std::size_t>(0.1 * rate);
        const auto window = static_cast<std::size_t>(0.1 * rate);
        const Complex a = Demodulate(samples, rate, f, from, window);
        const Complex b = Demodulate(samples, rate, f, from + gap, window);
        // A frequency that is slightly off makes the phase drift between the two windows, 0.1 s
        // apart. A drift of 0.314 radians means 0.5 Hz; beyond half a turn, 5 Hz, it would wrap,
        // so the peak search has to come closer than that first.
        f += std::arg(b * std::conj(a)) / (TWO_PI * static_cast<double>(gap) / rate);
        if (k == 1) {
            first = f;
        } else {
            stretch = f / (k * first);
        }
        found.push_back(f);
    }
    return found;
}

// Each step from one value to the next against the mean step over `span` steps either side.
double LargestStepAgainstTrend(const std::vector<double>& values, int span)
{
    // Two values make one step, which is its own mean, so there is nothing to compare.
    if (values.size() < 3) {
        return 0.0;
    }
    std::vector<double> steps;
    for (std::size_t i = 1; i < values.size(); ++i) {
        steps.push_back(values[i] - values[i - 1]);
    }
    double largest = 0.0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The window shrinks at the ends of the series. It includes the step itself, so a lone
        // jump reads slightly small: among steps of -1 dB with a span of 5, one of -12 dB gives a
        // mean of -2 and counts as 10, not 11.
        const std::size_t from = i > static_cast<std::size_t>(span) ? i - static_cast<std::size_t>(span) : 0;
        const std::size_t to = std::min(steps.size(), i + static_cast<std::size_t>(span) + 1);
        double mean = 0.0;
        for (std::size_t j = from; j < to; ++j) {
            mean += steps[j];
        }
        mean /= static_cast<double>(to - from);
        largest = std::max(largest, std::fabs(steps[i] - mean));
    }
    return largest;
}

} // namespace

// The stretches are centred on the multiples of the fundamental: for 100 Hz they run from 50 to
// 150, 150 to 250 and so on, the last cut off at half the rate. All bins of a stretch get the same
// value, which MeasureRing relies on to tell the stretches apart. `frequency` must be above 0, or
// the loop would not advance.
std::vector<double> FloorBetweenPartials(const std::vector<Complex>& spectrum, int sampleRate, double frequency)
{
    const std::size_t half = spectrum.size() / 2;
    const double binHz = static_cast<double>(sampleRate) / static_cast<double>(spectrum.size());
    std::vector<double> floor(half, 0.0);
    std::vector<double> power;
    for (double low = 0.5 * frequency; low < 0.5 * sampleRate; low += frequency) {
        const auto first = static_cast<std::size_t>(std::ceil(low / binHz));
        const auto end = std::min(half, static_cast<std::size_t>(std::ceil((low + frequency) / binHz)));
        if (end <= first) {
            continue;
        }
        power.clear();
        for (std::size_t bin = first; bin < end; ++bin) {
            power.push_back(std::norm(spectrum[bin]));
        }
        const auto middle = power.begin() + static_cast<std::ptrdiff_t>(power.size() / 2);
        // After this, nothing before the middle exceeds it, so the mean below covers the lower
        // half and the median itself without a full sort.
        std::nth_element(power.begin(), middle, power.end());
        double lower = 0.0;
        for (auto it = power.begin(); it <= middle; ++it) {
            lower += *it;
        }
        lower /= static_cast<double>(middle - power.begin() + 1);
        std::fill(floor.begin() + static_cast<std::ptrdiff_t>(first), floor.begin() + static_cast<std::ptrdiff_t>(end),
                  lower);
    }
    return floor;
}

// `size` must be at least `length`, since each windowed sample is written to its own place.
// Samples past the clip's end count as 0. The window's gain is not divided out, so levels compare
// only between spectra of the same length.
std::vector<Complex> WindowedSpectrum(std::span<const float> samples, std::size_t from, std::size_t length,
                                      std::size_t size)
{
    std::vector<Complex> spectrum(size, 0.0);
    for (std::size_t i = 0; i < length && from + i < samples.size(); ++i) {
        const double x = TWO_PI * (static_cast<double>(i) + 0.5) / static_cast<double>(length);
        const double w = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
        spectrum[i] = samples[from + i] * w;
    }
    Fft(spectrum);
    return spectrum;
}

double AttackLoudness(std::span<const float> samples, int sampleRate, double seconds)
{
    const std::size_t attack = AttackIndex(samples);
    // The attack never lies past the end, so the subtraction cannot wrap; a clip shorter than
    // `seconds` is measured to its end.
    const auto length = std::min(samples.size() - attack, static_cast<std::size_t>(seconds * sampleRate));
    return KWeightedLoudness(samples.subspan(attack, length), sampleRate);
}

// The samples enter as they are, with no mean taken off, and the scale drops out: a clip against
// itself at half the level gives 1. When either has no energy in the stretch, as with a count of
// 0, the result is 1.
double Correlation(std::span<const float> a, std::span<const float> b, std::size_t count)
{
    count = std::min({count, a.size(), b.size()});
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        ab += static_cast<double>(a[i]) * b[i];
        aa += static_cast<double>(a[i]) * a[i];
        bb += static_cast<double>(b[i]) * b[i];
    }
    return aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 1.0;
}

RingFigures MeasureRing(std::span<const float> samples, int rate, double frequency)
{
    RingFigures figures;
    const std::size_t attack = AttackIndex(samples);
    const double r = rate;
    const LevelEnvelope envelope(samples, rate);
    const double clipSeconds = static_cast<double>(samples.size()) / r;
    const double attackSeconds = static_cast<double>(attack) / r;
    // Counted from the clip's start, unlike the times given to `at`, which count from the attack.
    // The closing fade is left out because its fall would read as decay.
    const double until =
        std::min(clipSeconds - NOTE_FADE_SECONDS, envelope.FirstBelowPeak(MEASURED_UNTIL_DB).value_or(clipSeconds));

    const auto at = [&](double seconds) { return static_cast<std::size_t>((attackSeconds + seconds) * r); };
    const std::vector<double> partials = PartialFrequencies(samples, rate, frequency, at(PARTIALS_FROM_SECONDS + 0.05));
    std::vector<double> inharmonicity;
    std::vector<double> strength;
    const auto stretchLength = static_cast<std::size_t>(0.1 * r);
    for (double f : partials) {
        strength.push_back(std::abs(Demodulate(samples, rate, f, at(PARTIALS_FROM_SECONDS + 0.05), stretchLength)));
    }
    const double loudestPartial = strength.empty() ? 0.0 : *std::max_element(strength.begin(), strength.end());
    for (std::size_t k = 2; k <= partials.size(); ++k) {
        if (strength[k - 1] < loudestPartial * INHARMONICITY_AUDIBLE) {
            continue;
        }
        // Solves the formula in the header for B. A fifth partial at 1.0012 times its plain
        // multiple gives 0.0024 / 24, so about 0.0001.
        const double ratio = partials[k - 1] / (static_cast<double>(k) * partials[0]);
        inharmonicity.push_back((ratio * ratio - 1.0) / (static_cast<double>(k * k) - ratio * ratio));
    }
    std::sort(inharmonicity.begin(), inharmonicity.end());
    figures.inharmonicity = inharmonicity.empty() ? 0.0 : inharmonicity[inharmonicity.size() / 2];
    const double f0 = partials.empty() ? frequency : partials[0];

    // Between the partials, in windows long enough that each partial's main lobe covers a third of its
    // stretch of the spectrum at most.
    {
        // This window's main lobe is 8 / length wide in Hz. At 100 Hz the window lasts 0.24 s and
        // the lobe spans 33 Hz, leaving the lower half of each stretch to the noise. From 240 Hz
        // up, 0.1 s is enough.
        const auto length = static_cast<std::size_t>(std::max(0.1, 24.0 / f0) * r);
        std::size_t size = 1;
        while (size < length) {
            size <<= 1;
        }
        const auto highestBin = static_cast<std::size_t>(BETWEEN_HIGHEST_HZ / r * static_cast<double>(size));
        std::vector<double> levels;
        for (double t = BETWEEN_FROM_SECONDS; attackSeconds + t + static_cast<double>(length) / r <= until;
             t += BETWEEN_HOP_SECONDS) {
            const std::vector<double> floor =
                FloorBetweenPartials(WindowedSpectrum(samples, at(t), length, size), rate, f0);
            // Each stretch between two partials counts alike, in dB: the louder stretches would otherwise
            // leave the level to the chance of a few bins.
            double sum = 0.0;
            int stretches = 0;
            for (std::size_t bin = 0; bin < std::min(highestBin, floor.size()); ++bin) {
                // A change of value marks the start of a new stretch, so each counts once however
                // many bins it has. Zeros, as below half the fundamental, are passed over.
                if (floor[bin] > 0.0 && (bin == 0 || floor[bin] != floor[bin - 1])) {
                    sum += 10.0 * std::log10(floor[bin]);
                    ++stretches;
                }
            }
            levels.push_back(stretches > 0 ? sum / stretches : -300.0);
        }
        figures.betweenPartialsStepDb = LargestStepAgainstTrend(levels, BETWEEN_TREND_HOPS);
    }

    // Each partial's level in windows of four periods (10 ms at least), 10 ms apart.
    const auto window = static_cast<std::size_t>(std::max(4.0 / f0, 0.01) * r);
    const auto hop = static_cast<std::size_t>(HOP_SECONDS * r);
    struct Track {
        double frequency;
        std::vector<double> db;
        double startDb;
    };
    std::vector<Track> tracks;
    double strongest = -400.0;
    for (std::size_t k = 1; k <= partials.size(); ++k) {
        const double start =
            Db(std::abs(Demodulate(samples, rate, partials[k - 1], at(PARTIALS_FROM_SECONDS), window)));
        tracks.push_back({partials[k - 1], {}, start});
        strongest = std::max(strongest, start);
    }
    const auto last = static_cast<std::size_t>(until * r);
    for (Track& t : tracks) {
        for (std::size_t from = at(PARTIALS_FROM_SECONDS); from + window <= last; from += hop) {
            // A Hann window of four periods has its first zeros half a fundamental away, so the
            // partial itself adds next to nothing to the two levels taken beside it, and its
            // neighbours fall on later zeros.
            const double a = std::abs(Demodulate(samples, rate, t.frequency, from, window));
            // Once it sinks towards what lies between the partials, its level is more that than itself.
            const double beside = std::max(std::abs(Demodulate(samples, rate, t.frequency - 0.5 * f0, from, window)),
                                           std::abs(Demodulate(samples, rate, t.frequency + 0.5 * f0, from, window)));
            // Ends the track instead of skipping the window: a gap would break the tie between a
            // value's index and its time.
            if (a < FAINTEST || a < CLEAR_OF_FLOOR * beside || Db(a) < t.startDb - MEASURED_UNTIL_DB) {
                break;
            }
            t.db.push_back(Db(a));
        }
    }
    const auto hopsFromDecays = static_cast<std::size_t>((DECAYS_FROM_SECONDS - PARTIALS_FROM_SECONDS) / HOP_SECONDS);
    auto decayOf = [&](const Track& t) -> std::optional<double> {
        // With 15 hops before 0.25 s, this asks for at least ten values to fit a line through.
        if (t.db.size() < hopsFromDecays + 10) {
            return std::nullopt;
        }
        std::vector<double> x, y;
        for (std::size_t i = hopsFromDecays; i < t.db.size(); ++i) {
            x.push_back(static_cast<double>(i) * HOP_SECONDS);
            y.push_back(t.db[i]);
        }
        return -LineFit::Of(x, y).slope;
    };
    std::vector<const Track*> audible;
    for (const Track& t : tracks) {
        if (t.startDb >= strongest - AUDIBLE_DB) {
            figures.partialStepDb = std::max(figures.partialStepDb, LargestStepAgainstTrend(t.db, STEP_TREND_HOPS));
            if (t.db.size() > hopsFromDecays + 30) {
                // Points into `tracks`, which must not grow from here on. More than 45 values
                // leave at least six positions for the comparison of rates below.
                audible.push_back(&t);
            }
        }
    }
    // Tracks stand in the order of the partials, so index 4 is the fifth. The first must really
    // decay, as it is the divisor: 12 dB/s against 18 gives 1.5.
    if (tracks.size() >= 5 && tracks[4].startDb >= strongest - AUDIBLE_DB) {
        const auto first = decayOf(tracks[0]);
        const auto fifth = decayOf(tracks[4]);
        if (first && fifth && *first > 0.0) {
            figures.fifthOverFirstDecay = *fifth / *first;
        }
    }

    // The local decay rate of each audible partial, and how it changes within 50 ms.
    const auto half = static_cast<std::size_t>(RATE_HALF_SPAN_SECONDS / HOP_SECONDS);
    const auto change = static_cast<std::size_t>(RATE_CHANGE_SECONDS / HOP_SECONDS);
    // Needs `half` values on both sides of `i`; the loop below keeps to that range.
    auto rateAt = [&](const Track& t, std::size_t i) {
        std::vector<double> x, y;
        for (std::size_t j = i - half; j <= i + half; ++j) {
            x.push_back(static_cast<double>(j) * HOP_SECONDS);
            y.push_back(t.db[j]);
        }
        return LineFit::Of(x, y).slope;
    };
    if (audible.size() >= 2) {
        std::size_t shortest = audible.front()->db.size();
        for (const Track* t : audible) {
            shortest = std::min(shortest, t->db.size());
        }
        // At the first position, 25, the line covers values 15 to 35, which start 0.25 to 0.45 s
        // after the attack; the rate it is compared with sits five hops later.
        for (std::size_t i = hopsFromDecays + half; i + change + half < shortest; ++i) {
            double least = 1e9;
            int sign = 0;
            bool together = true;
            for (const Track* t : audible) {
                const double c = rateAt(*t, i + change) - rateAt(*t, i);
                const int s = c > 0.0 ? 1 : -1;
                together = together && (sign == 0 || s == sign);
                sign = s;
                // The smallest change counts, so one partial bending sharply alone does not raise
                // the figure. Changes of -6, -4 and -9 dB/s give 4; with a +1 among them the
                // moment is dropped.
                least = std::min(least, std::fabs(c));
            }
            if (together) {
                figures.jointDecayChangeDbPerSecond = std::max(figures.jointDecayChangeDbPerSecond, least);
            }
        }
    }
    return figures;
}

} // namespace Quorvel::Tools
