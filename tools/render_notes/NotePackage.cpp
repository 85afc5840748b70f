#include "NotePackage.h"

#include "LineFit.h"
#include "NoteFigures.h"
#include "PartialTail.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Quorvel::Tools {

namespace {

constexpr int VELOCITY = 100;
// Room for the synth's silent first block and the sample's own lead-in, cut off again by the trim.
constexpr double LEAD_IN_SECONDS = 0.1;
// The attack is where the note first reaches -40 dB of its peak; a millisecond before it is kept.
constexpr float ATTACK_THRESHOLD = 0.01f;
constexpr double ATTACK_BACK_OFF_SECONDS = 0.001;

// The interpolation reads a few samples ahead, so the wrap shows a little before it happens.
constexpr double RECORDING_GUARD_SECONDS = 0.005;
// The partials are fitted to the last half second of the recording, never to its attack.
constexpr double FIT_SECONDS = 0.5;
constexpr double FIT_AFTER_ATTACK_SECONDS = 0.06;
constexpr double JOIN_SECONDS = 0.03;

// Shaping leaves the attack alone and eases in, so the change of decay has no corner.
constexpr double ATTACK_KEPT_SECONDS = 0.05;
constexpr double SHAPING_EASE_SECONDS = 0.1;
// How far the decay may be slowed: the slowest partial keeps fading at least this fast, in dB/s.
constexpr double SLOWEST_SHAPED_DECAY_DB = 1.5;
// Where a note would still ring at the longest length, its decay steepens over the last seconds.
constexpr double END_SHAPING_SECONDS = 3.0;
// Slid-to notes start a second in, so even the highest notes must still ring clearly there.
constexpr double SHORTEST_FALL20_SECONDS = 1.6;
// A string fades more slowly once its first brightness has gone: from 20 dB down to the ring-out level
// takes a little longer than the first 20 dB did.
constexpr double RING_OUT_OVER_FALL20 = 2.6;
constexpr double STEEPEST_CHANGE_DB = 60.0;
// Neighbouring notes differ a little in level in a real guitar too, but the range as a whole may not
// fall away by more than this.
constexpr double LOUDNESS_SPAN_DB = 4.0;

constexpr double DB_PER_NEPER = 20.0 / std::numbers::ln10;

double Frequency(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

double Eased(double u)
{
    return u < SHAPING_EASE_SECONDS ? u * u / (2.0 * SHAPING_EASE_SECONDS) : u - 0.5 * SHAPING_EASE_SECONDS;
}

// A change of a note's decay: steeper (or gentler) by `early` dB/s from just after the attack, and by `late`
// dB/s once `turn` seconds have passed, each change eased in so the decay bends without a corner.
struct DecayChange {
    double early = 0.0;
    double late = 0.0;
    double turn = NotePackage::LONGEST_SECONDS;

    double DbAt(double t) const
    {
        const double u = t - ATTACK_KEPT_SECONDS;
        if (u <= 0.0) {
            return 0.0;
        }
        return -early * Eased(u) - (t > turn ? (late - early) * Eased(t - turn) : 0.0);
    }
};

struct RingingNote {
    Clip clip;
    // How fast the slowest partial of the tail fades, in dB/s; none when the recording lasts throughout.
    std::optional<double> slowestDecayDb;
};

RingingNote Ring(HeldNote raw, int key)
{
    const double rate = NoteSynth::SAMPLE_RATE;
    const std::size_t cut = raw.clip.TrimToAttack(ATTACK_THRESHOLD, ATTACK_BACK_OFF_SECONDS);
    const auto length = static_cast<std::size_t>(NotePackage::LONGEST_SECONDS * rate);
    if (!raw.loopsFrom) {
        if (raw.clip.Samples().size() < length) {
            throw std::runtime_error("note " + std::to_string(key) + " came out too short");
        }
        raw.clip.Truncate(NotePackage::LONGEST_SECONDS);
        return {std::move(raw.clip), std::nullopt};
    }
    const auto ends = static_cast<std::size_t>((*raw.loopsFrom - RECORDING_GUARD_SECONDS) * rate);
    const std::size_t until = ends > cut ? ends - cut : 0;
    const auto fitLength = static_cast<std::size_t>(FIT_SECONDS * rate);
    const std::size_t from =
        std::max(static_cast<std::size_t>(FIT_AFTER_ATTACK_SECONDS * rate), until > fitLength ? until - fitLength : 0);
    const PartialTail tail(raw.clip.Samples(), NoteSynth::SAMPLE_RATE, Frequency(key), from, until);
    std::vector<float> samples = raw.clip.Samples();
    tail.Continue(samples, static_cast<std::size_t>(JOIN_SECONDS * rate), length);
    double slowest = tail.Partials().front().decay;
    for (const PartialTail::Partial& p : tail.Partials()) {
        slowest = std::min(slowest, p.decay);
    }
    return {Clip(std::move(samples), NoteSynth::SAMPLE_RATE), slowest * DB_PER_NEPER};
}

// Seconds from the start until the note, its decay changed, has first fallen `dbUnderPeak` under its peak.
double FallTime(const LevelEnvelope& envelope, const DecayChange& change, double dbUnderPeak)
{
    const double peakAt = static_cast<double>(envelope.PeakBlock()) * LevelEnvelope::BLOCK_SECONDS;
    const double peak = envelope.PeakDb() + change.DbAt(peakAt);
    for (double t = peakAt; t < NotePackage::LONGEST_SECONDS; t += LevelEnvelope::BLOCK_SECONDS) {
        if (envelope.DbAt(t) + change.DbAt(t) <= peak - dbUnderPeak) {
            return t;
        }
    }
    return NotePackage::LONGEST_SECONDS;
}

// The change of `field` within [low, high] dB/s that brings the fall time to `wanted`: the fall time
// shortens as the decay steepens, so halving the interval finds it.
void Solve(const LevelEnvelope& envelope, DecayChange& change, double DecayChange::*field, double low, double high,
           double dbUnderPeak, double wanted)
{
    for (int step = 0; step < 30; ++step) {
        change.*field = 0.5 * (low + high);
        (FallTime(envelope, change, dbUnderPeak) > wanted ? low : high) = change.*field;
    }
    change.*field = 0.5 * (low + high);
}

// Straight-line least squares of y over x, evaluated at each x.
std::vector<double> FittedLine(const std::vector<double>& x, const std::vector<double>& y)
{
    const LineFit line = LineFit::Of(x, y);
    std::vector<double> fitted;
    for (double v : x) {
        fitted.push_back(line.At(v));
    }
    return fitted;
}

// Gives every note the fall time of the smooth trend through all of them, so no note fades much faster
// or slower than its neighbours, and a late decay that reaches the ring-out level in proportion to it.
void EvenOutDecays(std::vector<RingingNote>& notes, const std::vector<double>& keys)
{
    std::vector<LevelEnvelope> envelopes;
    std::vector<double> logFall;
    for (const RingingNote& n : notes) {
        envelopes.emplace_back(n.clip.Samples(), n.clip.SampleRate());
        logFall.push_back(std::log(FallTime(envelopes.back(), {}, 20.0)));
    }
    const std::vector<double> trend = FittedLine(keys, logFall);
    const double lastFadeStart = NotePackage::LONGEST_SECONDS - NOTE_FADE_SECONDS - LevelEnvelope::BLOCK_SECONDS;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double fall20 = std::max(std::exp(trend[i]), SHORTEST_FALL20_SECONDS);
        // The tail's slowest partial must keep fading.
        const double gentlest = notes[i].slowestDecayDb ? SLOWEST_SHAPED_DECAY_DB - *notes[i].slowestDecayDb : -10.0;
        DecayChange change;
        Solve(envelopes[i], change, &DecayChange::early, gentlest, STEEPEST_CHANGE_DB, 20.0, fall20);
        change.late = change.early;
        change.turn = fall20;
        Solve(envelopes[i], change, &DecayChange::late, gentlest, STEEPEST_CHANGE_DB, NotePackage::RING_OUT_DB,
              std::min(lastFadeStart, RING_OUT_OVER_FALL20 * fall20));
        notes[i].clip.ApplyGain([change](double t) { return change.DbAt(t); });
    }
}

// Matches the loudness of the first second to a gentle trend across the range.
void EvenOutLoudness(std::vector<RingingNote>& notes, const std::vector<double>& keys)
{
    std::vector<double> loudness;
    for (const RingingNote& n : notes) {
        const auto second = std::min(n.clip.Samples().size(), static_cast<std::size_t>(n.clip.SampleRate()));
        loudness.push_back(KWeightedLoudness(std::span(n.clip.Samples()).first(second), n.clip.SampleRate()));
    }
    std::vector<double> target = FittedLine(keys, loudness);
    const double span = target.back() - target.front();
    const double allowed = std::clamp(span, -LOUDNESS_SPAN_DB, LOUDNESS_SPAN_DB);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double centre = 0.5 * (target.front() + target.back());
        const double position = (keys[i] - keys.front()) / (keys.back() - keys.front()) - 0.5;
        const double wanted = centre + allowed * position;
        notes[i].clip.Scale(static_cast<float>(std::pow(10.0, (wanted - loudness[i]) / 20.0)));
    }
}

// Ends the clip where the note has rung out, steepening the last seconds' decay where that would come
// after the longest length.
void RingOut(Clip& clip)
{
    const double lastFadeStart = NotePackage::LONGEST_SECONDS - NOTE_FADE_SECONDS - LevelEnvelope::BLOCK_SECONDS;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const LevelEnvelope envelope(clip.Samples(), clip.SampleRate());
        const auto quiet = envelope.FirstBelowPeak(NotePackage::RING_OUT_DB);
        if (quiet && *quiet <= lastFadeStart) {
            clip.Truncate(*quiet + LevelEnvelope::BLOCK_SECONDS + NOTE_FADE_SECONDS);
            clip.FadeOut(NOTE_FADE_SECONDS);
            return;
        }
        const double over = envelope.DbAt(lastFadeStart) - (envelope.PeakDb() - NotePackage::RING_OUT_DB) + 0.5;
        const double from = lastFadeStart - END_SHAPING_SECONDS;
        clip.ApplyGain([over, from](double t) {
            const double u = (t - from) / END_SHAPING_SECONDS;
            return u <= 0.0 ? 0.0 : u <= 1.0 ? -over * u * u : -over * (2.0 * u - 1.0);
        });
    }
    throw std::runtime_error("a note does not ring out within the longest length");
}

} // namespace

NotePackage::NotePackage(const NoteSynth& synth, int program)
{
    std::vector<int> keys;
    for (int key = LOWEST_KEY; key <= HIGHEST_KEY; ++key) {
        keys.push_back(key);
    }
    std::vector<HeldNote> held = synth.RenderHeld(program, keys, VELOCITY, LONGEST_SECONDS + LEAD_IN_SECONDS);
    std::vector<RingingNote> ringing;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ringing.push_back(Ring(std::move(held[i]), keys[i]));
    }
    const std::vector<double> positions(keys.begin(), keys.end());
    EvenOutDecays(ringing, positions);
    EvenOutLoudness(ringing, positions);
    float loudest = 0.0f;
    for (RingingNote& n : ringing) {
        RingOut(n.clip);
        loudest = std::max(loudest, n.clip.Peak());
    }
    for (std::size_t i = 0; i < ringing.size(); ++i) {
        ringing[i].clip.Scale(PEAK / loudest);
        notes.push_back({LOWEST_KEY + static_cast<int>(i), std::move(ringing[i].clip)});
    }
}

} // namespace Quorvel::Tools
