/*
 * Turns a mono note clip into figures for its loudness, decay and tail, and compares such figures
 * between neighbouring notes. MeasureNote finds the attack first, because the loudness, slide and
 * tail stretches are placed from it. It then builds a LevelEnvelope, which gives the fall time,
 * the level ahead of the closing fade and a limit for the tail. TailSpread follows the partials
 * through that tail and fits a line to the level of each. The K weighting runs two filter sections
 * in series, with fresh state on every call.
 */
#include "NoteFigures.h"

#include "Biquad.h"
#include "LineFit.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace Quorvel::Tools {

namespace {

constexpr double SILENT_DB = -200.0;
constexpr double TAIL_FROM_SECONDS = 1.0;
constexpr int TAIL_PARTIALS = 8;
constexpr double TAIL_AUDIBLE_DB = 40.0;
constexpr double TAIL_UNTIL_DB = 40.0;
constexpr double TAIL_MIN_SECONDS = 0.5;
constexpr std::size_t TAIL_WINDOW = 4096;
// Partials fainter than this are under what 16-bit samples hold reliably.
constexpr double PARTIAL_FLOOR = 1e-5;

// Takes a power, not an amplitude, hence the factor 10: an amplitude of 0.1 comes in as 0.01 and
// gives -20 dB. Zero has no logarithm and gets SILENT_DB.
double Db(double meanSquare) { return meanSquare > 0.0 ? 10.0 * std::log10(meanSquare) : SILENT_DB; }

// The two stages of the K weighting (a head-shaped high shelf, then a high pass), laid out for any rate
// from their analogue corner frequencies.
Biquad KShelf(int rate)
{
    // The tangent prewarps the corner, so the bilinear transform leaves it at the same frequency
    // whatever the rate.
    const double k = std::tan(std::numbers::pi * 1681.974450955533 / rate);
    const double q = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return Biquad((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                  2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
}

Biquad KHighPass(int rate)
{
    const double k = std::tan(std::numbers::pi * 38.13547087602444 / rate);
    const double q = 0.5003270373238773;
    const double a0 = 1.0 + k / q + k * k;
    // The double zero at 0 Hz removes any constant offset. The numerator is not divided by a0, so
    // the gain far above the corner is a0, slightly over 1.
    return Biquad(1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
}

// Amplitude of the sinusoid at `frequency` in a Hann-windowed stretch.
double PartialAmplitude(std::span<const float> samples, int rate, double frequency)
{
    const std::size_t n = samples.size();
    const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi * frequency / rate);
    std::complex<double> phasor = 1.0;
    std::complex<double> sum = 0.0;
    double weights = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n));
        sum += samples[i] * w * phasor;
        weights += w;
        phasor *= step;
    }
    // A real sinusoid puts half its amplitude at the positive frequency, hence the 2; dividing by
    // the summed weights undoes the window. An amplitude of 0.5 sums to about 0.25 * weights and
    // comes back as 0.5.
    return 2.0 * std::abs(sum) / weights;
}

// Returns the slowest partial's slope minus the fastest's: -6 and -15 dB/s give 9. `until` must
// lie within the clip, since subspan does not check its range.
std::optional<double> TailSpread(std::span<const float> samples, int rate, double frequency, double from, double until)
{
    if (until - from < TAIL_MIN_SECONDS) {
        return std::nullopt;
    }
    struct Track {
        std::vector<double> times;
        std::vector<double> db;
        bool open = true;
    };
    std::vector<Track> tracks;
    // Stays below half the rate: at 44100 Hz the limit is 19845 Hz, so a 3000 Hz fundamental gets
    // six tracks.
    for (int k = 1; k <= TAIL_PARTIALS && k * frequency < 0.45 * rate; ++k) {
        tracks.emplace_back();
    }
    const auto first = static_cast<std::size_t>(from * rate);
    const auto last = static_cast<std::size_t>(until * rate);
    for (std::size_t at = first; at + TAIL_WINDOW <= last; at += TAIL_WINDOW / 2) {
        const auto window = samples.subspan(at, TAIL_WINDOW);
        for (std::size_t k = 0; k < tracks.size(); ++k) {
            Track& track = tracks[k];
            // A closed track reads as 0 and so stays closed; noise that later rises over the floor
            // cannot bend its line.
            const double a = track.open ? PartialAmplitude(window, rate, static_cast<double>(k + 1) * frequency) : 0.0;
            track.open = a >= PARTIAL_FLOOR;
            if (track.open) {
                // The window's start stands for its time; the constant offset to its middle does
                // not change the slope.
                track.times.push_back(static_cast<double>(at) / rate);
                track.db.push_back(Db(a * a));
            }
        }
    }
    // Only the partials a listener hears at the start of the tail count.
    double strongest = SILENT_DB;
    for (const Track& t : tracks) {
        if (!t.db.empty()) {
            strongest = std::max(strongest, t.db.front());
        }
    }
    std::vector<double> slopes;
    for (const Track& t : tracks) {
        // The size test comes first, so front() is not called on an empty track.
        if (t.times.size() >= 4 && t.db.front() >= strongest - TAIL_AUDIBLE_DB) {
            slopes.push_back(LineFit::Of(t.times, t.db).slope);
        }
    }
    if (slopes.size() < 2) {
        return std::nullopt;
    }
    return *std::max_element(slopes.begin(), slopes.end()) - *std::min_element(slopes.begin(), slopes.end());
}

} // namespace

// A part block at the end is dropped. The strict comparison keeps the earliest of equal peaks, and
// a silent clip stays at -200 dB with block 0 as its peak.
LevelEnvelope::LevelEnvelope(std::span<const float> samples, int sampleRate)
{
    const auto block = static_cast<std::size_t>(BLOCK_SECONDS * sampleRate);
    for (std::size_t at = 0; at + block <= samples.size(); at += block) {
        double sum = 0.0;
        for (std::size_t i = at; i < at + block; ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
        }
        db.push_back(Db(sum / static_cast<double>(block)));
        if (db.back() > peakDb) {
            peakDb = db.back();
            peakBlock = db.size() - 1;
        }
    }
}

// Times past the end read the last block, while negative times and an empty envelope read as
// silence.
double LevelEnvelope::DbAt(double seconds) const
{
    if (db.empty() || seconds < 0.0) {
        return SILENT_DB;
    }
    return db[std::min(db.size() - 1, static_cast<std::size_t>(seconds / BLOCK_SECONDS))];
}

// Starts at the peak so that the quiet onset before it does not count. With a peak of -6 dB and 20
// asked for, the first block at or under -26 dB answers; block 37 gives 0.37 s.
std::optional<double> LevelEnvelope::FirstBelowPeak(double dbUnderPeak) const
{
    for (std::size_t i = peakBlock; i < db.size(); ++i) {
        if (db[i] <= peakDb - dbUnderPeak) {
            return static_cast<double>(i) * BLOCK_SECONDS;
        }
    }
    return std::nullopt;
}

// The filters are not reset between blocks, so each block carries on the ringing of the one
// before. `blockLength` must be above 0 for the loop to advance.
std::vector<double> KWeightedBlocks(std::span<const float> samples, int sampleRate, std::size_t blockLength)
{
    Biquad shelf = KShelf(sampleRate);
    Biquad highPass = KHighPass(sampleRate);
    std::vector<double> blocks;
    for (std::size_t at = 0; at + blockLength <= samples.size(); at += blockLength) {
        double sum = 0.0;
        for (std::size_t i = at; i < at + blockLength; ++i) {
            const double y = highPass.Process(shelf.Process(samples[i]));
            sum += y * y;
        }
        blocks.push_back(sum / static_cast<double>(blockLength));
    }
    return blocks;
}

double KWeightedLoudness(std::span<const float> samples, int sampleRate)
{
    Biquad shelf = KShelf(sampleRate);
    Biquad highPass = KHighPass(sampleRate);
    double sum = 0.0;
    for (float s : samples) {
        const double y = highPass.Process(shelf.Process(s));
        sum += y * y;
    }
    return -0.691 + Db(samples.empty() ? 0.0 : sum / static_cast<double>(samples.size()));
}

NoteFigures MeasureNote(std::span<const float> samples, int sampleRate, double frequency)
{
    NoteFigures figures;
    const double rate = sampleRate;
    figures.seconds = static_cast<double>(samples.size()) / rate;
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    // One hundredth of the peak is 40 dB under it: a peak of 0.5 sets the threshold at 0.005. A
    // silent clip matches at its first sample, so the attack is 0.
    const auto attack = static_cast<std::size_t>(
        std::find_if(samples.begin(), samples.end(), [&](float s) { return std::fabs(s) >= 0.01f * peak; }) -
        samples.begin());
    figures.attackSeconds = static_cast<double>(attack) / rate;

    const auto second = static_cast<std::size_t>(rate);
    figures.loudness =
        KWeightedLoudness(samples.subspan(attack, std::min(second, samples.size() - attack)), sampleRate);

    const LevelEnvelope envelope(samples, sampleRate);
    // The envelope counts from the clip's start, so the attack is taken off. A note that never
    // falls 20 dB gets the time from its attack to the clip's end.
    figures.fall20Seconds = envelope.FirstBelowPeak(20.0).value_or(figures.seconds) - figures.attackSeconds;
    // Half a block back from the fade lands in the middle of the last block before it: for a 3 s
    // clip, 2.695 s reads the block from 2.69 to 2.70 s.
    figures.levelBeforeFade =
        envelope.DbAt(figures.seconds - NOTE_FADE_SECONDS - 0.5 * LevelEnvelope::BLOCK_SECONDS) - envelope.PeakDb();

    // Both ends are clamped, so a clip that stops within a second of the attack leaves an empty
    // stretch and reads as SILENT_DB.
    const auto slideFrom = std::min(samples.size(), attack + second);
    const auto slideTo = std::min(samples.size(), attack + static_cast<std::size_t>(1.3 * rate));
    double slideSum = 0.0;
    for (std::size_t i = slideFrom; i < slideTo; ++i) {
        slideSum += static_cast<double>(samples[i]) * samples[i];
    }
    figures.slideLevel = Db(slideTo > slideFrom ? slideSum / static_cast<double>(slideTo - slideFrom) : 0.0);

    // Ending before the closing fade keeps the fade's own slope out of the fitted decays.
    const double tailUntil =
        std::min(figures.seconds - NOTE_FADE_SECONDS, envelope.FirstBelowPeak(TAIL_UNTIL_DB).value_or(figures.seconds));
    figures.tailSpread =
        TailSpread(samples, sampleRate, frequency, figures.attackSeconds + TAIL_FROM_SECONDS, tailUntil);
    return figures;
}

// Expects the notes in key order; entry i - 1 of each list compares notes i - 1 and i.
NeighbourSteps MeasureSteps(const std::vector<NoteFigures>& notesByKey)
{
    NeighbourSteps steps;
    for (std::size_t i = 1; i < notesByKey.size(); ++i) {
        const NoteFigures& a = notesByKey[i - 1];
        const NoteFigures& b = notesByKey[i];
        steps.loudness.push_back(std::fabs(a.loudness - b.loudness));
        // Fall times of 2.0 and 0.5 s give 4. The 1 ms floor keeps a zero fall time from dividing
        // by zero.
        steps.fallRatio.push_back(std::max(a.fall20Seconds, b.fall20Seconds) /
                                  std::max(1e-3, std::min(a.fall20Seconds, b.fall20Seconds)));
    }
    if (!notesByKey.empty()) {
        steps.loudnessSpan = std::fabs(notesByKey.front().loudness - notesByKey.back().loudness);
    }
    return steps;
}

} // namespace Quorvel::Tools
