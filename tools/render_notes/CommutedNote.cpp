#include "CommutedNote.h"

#include "Fft.h"
#include "LineFit.h"
#include "PartialTail.h"
#include "RingFigures.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <stdexcept>

namespace Quorvel::Tools {

namespace {

constexpr double FIT_FROM_SECONDS = 0.06;
constexpr double LONGEST_FIT_SECONDS = 1.5;
constexpr double AUDIBLE_PARTIAL_DB = 40.0;
constexpr int HIGHEST_INHARMONICITY_PARTIAL = 12;
constexpr double LEAST_INHARMONICITY = 1e-6;
constexpr double MOST_INHARMONICITY = 3e-4;
constexpr double SLOWEST_DECAY = 0.1; // nepers per second
constexpr double MOST_DECAY = 2.5;    // nepers per second, about 22 dB/s
// The neighbours a parameter is fitted over: a Gaussian weight this many semitones wide.
constexpr double NEIGHBOURHOOD_SEMITONES = 4.0;
// The soundfont's samples differ most in their stiffness, so it is fitted over more of them.
constexpr double STIFFNESS_NEIGHBOURHOOD_SEMITONES = 7.0;
// A nylon string's fifth partial fades clearly faster than its first.
constexpr double FIFTH_OVER_FIRST_DECAY = 2.0;

// The recorded attack drives the string on its own for this long, then hands over to the string.
constexpr double ATTACK_SECONDS = 0.05;
constexpr double HANDOVER_SECONDS = 0.1;
constexpr std::size_t SHORTEST_TEXTURE_FRAME = 4096;
// A frame holds this many periods at least, so each partial's main lobe covers a third of the spectrum's
// stretch between two partials at most and the floor there is the texture's, not the partial's.
constexpr double TEXTURE_FRAME_PERIODS = 24.0;
constexpr double TEXTURE_FIT_SECONDS = 1.0;

double Frequency(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// 1 while the recorded attack drives the string alone, falling to 0 as the string takes over.
double AttackWeight(double t)
{
    if (t <= ATTACK_SECONDS) {
        return 1.0;
    }
    const double u = (t - ATTACK_SECONDS) / HANDOVER_SECONDS;
    return u >= 1.0 ? 0.0 : 0.5 + 0.5 * std::cos(std::numbers::pi * u);
}

// Steady noise whose power spectrum has the shape given (one value per bin of half a frame's spectrum):
// frames of it with random phases, overlapped under sine windows that keep the power even.
std::vector<float> Texture(const std::vector<double>& shape, std::size_t length, std::uint32_t seed)
{
    const std::size_t frameLength = 2 * shape.size();
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> phase(0.0, 2.0 * std::numbers::pi);
    std::vector<float> out(length + frameLength, 0.0f);
    std::vector<std::complex<double>> frame(frameLength);
    for (std::size_t at = 0; at < length; at += frameLength / 2) {
        frame.assign(frameLength, 0.0);
        for (std::size_t bin = 1; bin < shape.size(); ++bin) {
            frame[bin] = std::polar(std::sqrt(shape[bin]), phase(random));
            frame[frameLength - bin] = std::conj(frame[bin]);
        }
        Fft(frame, true);
        for (std::size_t i = 0; i < frameLength; ++i) {
            const double w = std::sin(std::numbers::pi * (static_cast<double>(i) + 0.5) / frameLength);
            out[at + i] += static_cast<float>(w * frame[i].real());
        }
    }
    out.resize(length);
    return out;
}

} // namespace

StringParameters MeasureString(const RecordedNote& note)
{
    const int rate = note.clip.SampleRate();
    const double nominal = Frequency(note.key);
    const auto from = static_cast<std::size_t>(FIT_FROM_SECONDS * rate);
    const std::size_t until = std::min(note.until, static_cast<std::size_t>(LONGEST_FIT_SECONDS * rate));
    const PartialTail tail(note.clip.Samples(), rate, nominal, from, until);
    const auto& partials = tail.Partials();
    double strongest = 0.0;
    for (const auto& p : partials) {
        strongest = std::max(strongest, p.amplitude);
    }
    const double audible = strongest * std::pow(10.0, -AUDIBLE_PARTIAL_DB / 20.0);
    StringParameters s;
    s.frequency = nominal;
    for (const auto& p : partials) {
        if (std::fabs(p.frequency - nominal) < 0.25 * nominal) {
            s.frequency = p.frequency;
        }
    }
    std::vector<double> inharmonicity;
    std::vector<double> squares;
    std::vector<double> decays;
    for (const auto& p : partials) {
        if (p.amplitude < audible) {
            continue;
        }
        const int k = static_cast<int>(std::lround(p.frequency / s.frequency));
        if (k >= 2 && k <= HIGHEST_INHARMONICITY_PARTIAL) {
            const double r = p.frequency / (k * s.frequency);
            inharmonicity.push_back((r * r - 1.0) / (static_cast<double>(k) * k - r * r));
        }
        squares.push_back(p.frequency * p.frequency);
        decays.push_back(p.decay);
    }
    s.inharmonicity = std::clamp(Median(inharmonicity), LEAST_INHARMONICITY, MOST_INHARMONICITY);
    const LineFit line = decays.size() >= 2 ? LineFit::Of(squares, decays) : LineFit{0.0, 0.0, SLOWEST_DECAY};
    s.brightness = std::max(0.0, line.slope);
    s.decay = std::max(SLOWEST_DECAY, line.At(0.0));
    return s;
}

std::vector<StringParameters> SmoothAcrossNeck(const std::vector<int>& keys,
                                               const std::vector<StringParameters>& measured)
{
    // Fitted in logarithms: each parameter spans decades across the neck, and a ratio is what one hears.
    auto smooth = [&](auto field, std::size_t i, double width = NEIGHBOURHOOD_SEMITONES) {
        double sw = 0.0, sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
        for (std::size_t j = 0; j < keys.size(); ++j) {
            const double x = keys[j] - keys[i];
            const double w = std::exp(-0.5 * x * x / (width * width));
            const double y = std::log(field(measured[j]));
            sw += w;
            sx += w * x;
            sy += w * y;
            sxx += w * x * x;
            sxy += w * x * y;
        }
        const double d = sw * sxx - sx * sx;
        const double slope = d > 0.0 ? (sw * sxy - sx * sy) / d : 0.0;
        return std::exp((sy - slope * sx) / sw);
    };
    std::vector<StringParameters> out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        StringParameters s;
        s.frequency = Frequency(keys[i]);
        s.inharmonicity =
            smooth([](const StringParameters& p) { return p.inharmonicity; }, i, STIFFNESS_NEIGHBOURHOOD_SEMITONES);
        // The soundfont's short samples fade under a volume envelope far faster than their strings
        // would; the string keeps at most a decay the package's shaping can still slow to its fall time.
        s.decay = std::min(MOST_DECAY, smooth([](const StringParameters& p) { return p.decay; }, i));
        // Brightness as the extra decay it gives the fundamental, which varies far less across the neck
        // than the coefficient itself.
        const double extra = smooth(
            [](const StringParameters& p) { return std::max(1e-4, p.brightness * p.frequency * p.frequency); }, i);
        const double least = (FIFTH_OVER_FIRST_DECAY - 1.0) * s.decay / (25.0 - FIFTH_OVER_FIRST_DECAY);
        s.brightness = std::max(extra, least) / (s.frequency * s.frequency);
        out.push_back(s);
    }
    return out;
}

Clip RenderPluck(const RecordedNote& note, const StringParameters& string, const Pluck& pluck, double seconds)
{
    const int rate = note.clip.SampleRate();
    const auto length = static_cast<std::size_t>(seconds * rate);
    const std::span<const float> recorded = std::span(note.clip.Samples()).first(note.until);
    const auto handedOver = static_cast<std::size_t>((ATTACK_SECONDS + HANDOVER_SECONDS) * rate);
    if (note.until < handedOver + SHORTEST_TEXTURE_FRAME) {
        throw std::runtime_error("note " + std::to_string(note.key) + " has too short a recording");
    }

    StringParameters tuned = string;
    tuned.frequency *= std::pow(2.0, pluck.cents / 1200.0);
    const StringModel model(tuned, rate);
    std::vector<float> excitation = model.Excitation(recorded.first(handedOver));
    for (std::size_t n = 0; n < excitation.size(); ++n) {
        excitation[n] *= static_cast<float>(AttackWeight(static_cast<double>(n) / rate));
    }
    // The pluck's own shape: commuted through the string, a filter of the excitation is a filter of the
    // sound it starts.
    const auto echo = static_cast<std::size_t>(std::lround(pluck.positionFraction * rate / tuned.frequency));
    std::vector<float> shaped(excitation.size());
    for (std::size_t n = 0; n < excitation.size(); ++n) {
        const double x = excitation[n];
        const double previous = n > 0 ? excitation[n - 1] : 0.0;
        const double reflected = echo > 0 && n >= echo ? excitation[n - echo] : 0.0;
        shaped[n] = static_cast<float>(x + pluck.tilt * (x - previous) - pluck.positionDepth * reflected);
    }
    std::vector<float> out = model.Ring(shaped, length);

    // What lies between the recording's partials: its floor there, frame by frame, gives the texture's
    // colour and how its level falls; noise of that colour carries it on, from the handover to the end.
    std::size_t frameLength = SHORTEST_TEXTURE_FRAME;
    while (static_cast<double>(frameLength) < TEXTURE_FRAME_PERIODS * rate / tuned.frequency) {
        frameLength <<= 1;
    }
    std::vector<double> shape(frameLength / 2, 0.0);
    std::vector<double> times;
    std::vector<double> levels;
    const std::size_t lastFrame =
        std::min(note.until, handedOver + static_cast<std::size_t>(TEXTURE_FIT_SECONDS * rate));
    for (std::size_t at = handedOver; at + frameLength <= lastFrame; at += frameLength / 2) {
        const std::vector<double> floor =
            FloorBetweenPartials(WindowedSpectrum(recorded, at, frameLength, frameLength), rate, tuned.frequency);
        double total = 0.0;
        for (double p : floor) {
            total += p;
        }
        if (total <= 0.0) {
            continue;
        }
        for (std::size_t bin = 0; bin < shape.size(); ++bin) {
            shape[bin] += floor[bin] / total;
        }
        times.push_back((static_cast<double>(at) + 0.5 * frameLength) / rate);
        levels.push_back(0.5 * std::log(total));
    }
    if (times.empty()) {
        return Clip(std::move(out), rate);
    }
    const LineFit trend = times.size() >= 2 ? LineFit::Of(times, levels) : LineFit{0.0, times[0], levels[0]};
    std::vector<float> texture = Texture(shape, length, pluck.seed);
    // Calibrated by the same measure: the texture's own floor against the recording's.
    double textureTotal = 0.0;
    int frames = 0;
    for (std::size_t at = 0; at + frameLength <= std::min(length, 8 * frameLength); at += frameLength / 2) {
        for (double p :
             FloorBetweenPartials(WindowedSpectrum(texture, at, frameLength, frameLength), rate, tuned.frequency)) {
            textureTotal += p;
        }
        ++frames;
    }
    const double unit = std::sqrt(textureTotal / std::max(1, frames));
    const double handover = static_cast<double>(handedOver) / rate;
    const double level = std::exp(trend.At(handover)) / std::max(unit, 1e-30);
    const double fall = std::max(-trend.slope, model.DecayAt(tuned.frequency));
    for (std::size_t n = 0; n < length; ++n) {
        const double t = static_cast<double>(n) / rate;
        const double gain = level * (1.0 - AttackWeight(t)) * std::exp(-fall * (t - handover));
        out[n] += static_cast<float>(gain * texture[n]);
    }
    return Clip(std::move(out), rate);
}

} // namespace Quorvel::Tools
