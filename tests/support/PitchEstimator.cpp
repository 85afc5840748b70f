#include "support/PitchEstimator.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace TestSupport {

namespace {

// Below this the normalised difference counts as a period (the usual value of the method).
constexpr double DIP_THRESHOLD = 0.15;
constexpr double REFINE_SECONDS = 0.02;
// A dip this much deeper at a multiple of the first one means the first was an overtone, not the
// fundamental: low guitar notes keep a strong octave once their fundamental has faded.
constexpr double OVERTONE_RATIO = 10.0;
constexpr double CLEAN_PERIOD = 0.01;

double ParabolicMinimum(double lag, double before, double at, double after)
{
    const double curvature = before - 2.0 * at + after;
    return curvature > 0.0 ? lag + 0.5 * (before - after) / curvature : lag;
}

double ParabolicBottom(double before, double at, double after)
{
    const double curvature = before - 2.0 * at + after;
    return curvature > 0.0 ? at - (before - after) * (before - after) / (8.0 * curvature) : at;
}

} // namespace

std::optional<double> EstimateFrequency(std::span<const float> samples, double sampleRate, double lowest,
                                        double highest)
{
    const int minLag = std::max(2, static_cast<int>(sampleRate / highest));
    const int maxLag = static_cast<int>(sampleRate / lowest) + 1;
    const int refineLag = static_cast<int>(sampleRate * REFINE_SECONDS);
    const int lagLimit = std::max(maxLag, refineLag) + 3;
    if (static_cast<int>(samples.size()) < 2 * lagLimit) {
        return std::nullopt;
    }
    const auto window = samples.size() - static_cast<std::size_t>(lagLimit);
    auto difference = [&](int lag) {
        double sum = 0.0;
        for (std::size_t i = 0; i < window; ++i) {
            const double d = static_cast<double>(samples[i]) - samples[i + static_cast<std::size_t>(lag)];
            sum += d * d;
        }
        return sum;
    };

    std::vector<double> d(static_cast<std::size_t>(maxLag) + 2, 0.0);
    std::vector<double> normalised(d.size(), 1.0);
    double running = 0.0;
    for (int lag = 1; lag <= maxLag + 1; ++lag) {
        const auto l = static_cast<std::size_t>(lag);
        d[l] = difference(lag);
        running += d[l];
        normalised[l] = running > 0.0 ? d[l] * lag / running : 1.0;
    }
    int period = -1;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        if (normalised[static_cast<std::size_t>(lag)] < DIP_THRESHOLD) {
            while (lag < maxLag &&
                   normalised[static_cast<std::size_t>(lag) + 1] < normalised[static_cast<std::size_t>(lag)]) {
                ++lag;
            }
            period = lag;
            break;
        }
    }
    if (period < 0) {
        return std::nullopt;
    }
    // Dips are compared at their interpolated bottoms: a period that falls between two samples would
    // otherwise look shallower than its own multiples.
    auto depth = [&normalised](int lag) {
        const auto l = static_cast<std::size_t>(lag);
        return ParabolicBottom(normalised[l - 1], normalised[l], normalised[l + 1]);
    };
    const double firstDip = depth(period);
    if (firstDip > CLEAN_PERIOD) {
        for (int multiple : {2, 3}) {
            const int centre = multiple * period;
            if (centre + 3 > maxLag) {
                break;
            }
            const int deepest =
                static_cast<int>(std::min_element(normalised.begin() + centre - 2, normalised.begin() + centre + 3) -
                                 normalised.begin());
            if (depth(deepest) * OVERTONE_RATIO < firstDip) {
                period = deepest;
                break;
            }
        }
    }
    const auto p = static_cast<std::size_t>(period);
    double exact = ParabolicMinimum(period, d[p - 1], d[p], d[p + 1]);

    // A dip several periods out pins the period down that many times more finely.
    const int periods = static_cast<int>(refineLag / exact);
    if (periods > 1) {
        const int guess = static_cast<int>(std::lround(periods * exact));
        int best = guess;
        double bestValue = difference(guess);
        for (int lag = guess - 2; lag <= guess + 2; ++lag) {
            const double value = difference(lag);
            if (value < bestValue) {
                bestValue = value;
                best = lag;
            }
        }
        exact = ParabolicMinimum(best, difference(best - 1), bestValue, difference(best + 1)) / periods;
    }
    return sampleRate / exact;
}

double CentsBetween(double frequency, double reference) { return 1200.0 * std::log2(frequency / reference); }

double EqualTemperedFrequency(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

} // namespace TestSupport
