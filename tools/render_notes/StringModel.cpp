#include "StringModel.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace Quorvel::Tools {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr int DISPERSION_SECTIONS = 4;
constexpr double STRONGEST_DISPERSION = -0.9;
constexpr double LEAST_DISPERSION = 0.6;
constexpr int MEASURED_PARTIALS = 8;

// Phase delay in samples of the first-order allpass (a + z^-1) / (1 + a z^-1).
double AllpassDelay(double a, double omega)
{
    const double phase = -omega + 2.0 * std::atan2(a * std::sin(omega), 1.0 + a * std::cos(omega));
    return -phase / omega;
}

// The inharmonicity the partials near `k` show against the fundamental.
double InharmonicityOf(double f1, double fk, int k)
{
    const double ratio = fk / (k * f1);
    const double r2 = ratio * ratio;
    return (r2 - 1.0) / (static_cast<double>(k) * k - r2);
}

} // namespace

// The filters of the loop and their state, run one sample at a time.
struct StringModel::Loop {
    const StringModel& model;
    double loss = 0.0;
    std::vector<double> sections;
    double fractionState = 0.0;

    explicit Loop(const StringModel& model) : model(model), sections(model.dispersion.size(), 0.0) { }

    double Pass(double x)
    {
        loss = model.lossGain * (1.0 - model.lossPole) * x + model.lossPole * loss;
        double v = loss;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const double a = model.dispersion[i];
            const double out = a * v + sections[i];
            sections[i] = v - a * out;
            v = out;
        }
        const double out = model.fraction * v + fractionState;
        fractionState = v - model.fraction * out;
        return out;
    }
};

StringModel::StringModel(const StringParameters& parameters, int sampleRate) : sampleRate(sampleRate)
{
    Design(parameters);
}

double StringModel::PhaseDelay(double omega) const
{
    double total = delay + AllpassDelay(fraction, omega);
    total += std::atan2(lossPole * std::sin(omega), 1.0 - lossPole * std::cos(omega)) / omega;
    for (double a : dispersion) {
        total += AllpassDelay(a, omega);
    }
    return total;
}

double StringModel::PartialFrequency(int k) const
{
    // The loop's phase grows steadily with the frequency, so halving finds where it turns k times round.
    double low = 1e-9;
    double high = std::numbers::pi;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (low + high);
        (mid * PhaseDelay(mid) < TWO_PI * k ? low : high) = mid;
    }
    return 0.5 * (low + high) * sampleRate / TWO_PI;
}

double StringModel::DecayAt(double frequency) const
{
    const double omega = TWO_PI * frequency / sampleRate;
    const double magnitude = lossGain * (1.0 - lossPole) /
        std::abs(std::complex<double>(1.0 - lossPole * std::cos(omega), lossPole * std::sin(omega)));
    return -std::log(magnitude) * sampleRate / PhaseDelay(omega);
}

void StringModel::Design(const StringParameters& p)
{
    const double rate = sampleRate;
    const double period = rate / p.frequency;
    // -ln|H| is the decay of one trip round the loop: a constant plus a part growing with the square of
    // the frequency, as a one-pole low pass gives it at the frequencies that matter.
    lossGain = std::exp(-p.decay / p.frequency);
    const double q = 2.0 * std::max(0.0, p.brightness) * rate * rate / (p.frequency * TWO_PI * TWO_PI);
    lossPole = q > 1e-12 ? ((2.0 * q + 1.0) - std::sqrt(4.0 * q + 1.0)) / (2.0 * q) : 0.0;

    // Tunes the whole loop to the fundamental: the integer delay and the fractional allpass take what the
    // other filters leave.
    auto tune = [&] {
        const double omega = TWO_PI / period;
        double rest = period;
        rest -= std::atan2(lossPole * std::sin(omega), 1.0 - lossPole * std::cos(omega)) / omega;
        for (double a : dispersion) {
            rest -= AllpassDelay(a, omega);
        }
        delay = std::max(1, static_cast<int>(std::floor(rest - 0.5)));
        double d = rest - delay;
        for (int i = 0; i < 8; ++i) {
            fraction = (1.0 - d) / (1.0 + d);
            d += period - PhaseDelay(omega);
        }
        fraction = (1.0 - d) / (1.0 + d);
    };
    // Stiffness as partials 2 to 8 show it (their median), as a listener's ear and the checks meet it.
    auto inharmonicity = [&](double a) {
        dispersion.assign(DISPERSION_SECTIONS, a);
        tune();
        const double first = PartialFrequency(1);
        std::vector<double> each;
        for (int k = 2; k <= MEASURED_PARTIALS && k * p.frequency < 0.45 * rate; ++k) {
            each.push_back(InharmonicityOf(first, PartialFrequency(k), k));
        }
        if (each.empty()) {
            return InharmonicityOf(first, PartialFrequency(2), 2);
        }
        std::sort(each.begin(), each.end());
        return each[each.size() / 2];
    };
    // The allpasses may take at most 60 % of the loop, or the shortest strings could not be tuned.
    const double longestSection = std::max(1.0, 0.6 * period / DISPERSION_SECTIONS);
    double low = std::max(STRONGEST_DISPERSION, (1.0 - longestSection) / (1.0 + longestSection));
    // A positive coefficient bends the partials the other way, against what the fractional delay and the
    // loss filter add, so that small stiffnesses are met as well.
    double high = LEAST_DISPERSION;
    if (p.inharmonicity <= inharmonicity(high)) {
        return;
    }
    if (p.inharmonicity >= inharmonicity(low)) {
        return;
    }
    for (int step = 0; step < 40; ++step) {
        const double mid = 0.5 * (low + high);
        (inharmonicity(mid) > p.inharmonicity ? low : high) = mid;
    }
    inharmonicity(0.5 * (low + high));
}

std::vector<float> StringModel::Ring(std::span<const float> excitation, std::size_t length) const
{
    std::vector<float> out(length);
    std::vector<double> line(static_cast<std::size_t>(delay), 0.0);
    Loop loop(*this);
    std::size_t head = 0;
    for (std::size_t n = 0; n < length; ++n) {
        const double back = loop.Pass(line[head]);
        const double y = (n < excitation.size() ? excitation[n] : 0.0) + back;
        line[head] = y;
        head = head + 1 == line.size() ? 0 : head + 1;
        out[n] = static_cast<float>(y);
    }
    return out;
}

std::vector<float> StringModel::Excitation(std::span<const float> recording) const
{
    std::vector<float> out(recording.size());
    Loop loop(*this);
    const auto d = static_cast<std::size_t>(delay);
    for (std::size_t n = 0; n < recording.size(); ++n) {
        const double back = loop.Pass(n >= d ? recording[n - d] : 0.0);
        out[n] = static_cast<float>(recording[n] - back);
    }
    return out;
}

} // namespace Quorvel::Tools
