#include "NotePackage.h"

#include "CommutedNote.h"
#include "LineFit.h"
#include "NoteFigures.h"
#include "PartialTail.h"

#include <algorithm>
#include <array>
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
// The later change of decay bends in slowly: a string's partials never all change their decay at once.
constexpr double TURN_EASE_SECONDS = 1.0;
// How far the decay may be slowed: the slowest partial keeps fading at least this fast, in dB/s.
constexpr double SLOWEST_SHAPED_DECAY_DB = 1.5;
// Where a note would still ring at the longest length, its decay steepens over the last seconds.
constexpr double END_SHAPING_SECONDS = 3.0;
// Slid-to notes start a second in, so even the highest notes must still ring clearly there.
constexpr double SHORTEST_FALL20_SECONDS = 1.9;
// A string fades more slowly once its first brightness has gone: from 20 dB down to the ring-out level
// takes a little longer than the first 20 dB did.
constexpr double RING_OUT_OVER_FALL20 = 2.6;
constexpr double STEEPEST_CHANGE_DB = 60.0;
// Neighbouring notes differ a little in level in a real guitar too, but the range as a whole may not
// fall away by more than this.
constexpr double LOUDNESS_SPAN_DB = 7.0;

constexpr double DB_PER_NEPER = 20.0 / std::numbers::ln10;

// The windows over which neighbouring notes match in loudness, in seconds from the attack.
constexpr std::array<double, 3> LOUDNESS_WINDOWS{0.1, 0.25, 1.0};

// The variants of a note: one as recorded, one plucked a little harder and nearer the bridge, one softer
// and further from it, scattered in pitch within a cent.
constexpr std::array<Pluck, NotePackage::VARIANTS> PLUCKS{{
    {0.0, 0.0, 0.0, 0.0, 1},
    {0.3, 0.35, 0.5, 0.15, 1},
    {-0.3, 0.35, 0.25, -0.1, 1},
}};
constexpr std::array<double, NotePackage::VARIANTS> VARIANT_LEVEL_DB{0.0, 0.2, -0.2};

constexpr double TOP_PLUCK_ROOM_KEY = 86.0; // D6
constexpr double TOP_PLUCK_ROOM_SEMITONES = 14.0;

constexpr int LOWEST_RECORDED_OVERDRIVE_KEY = 37;  // C#2
constexpr int HIGHEST_RECORDED_OVERDRIVE_KEY = 90; // F#6

double Frequency(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

double Eased(double u, double ease) { return u < ease ? u * u / (2.0 * ease) : u - 0.5 * ease; }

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
        return -early * Eased(u, SHAPING_EASE_SECONDS) -
            (t > turn ? (late - early) * Eased(t - turn, TURN_EASE_SECONDS) : 0.0);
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

using Variants = std::vector<RingingNote>;

// The recording from its attack, and how much of it is recorded sound before the sample loops.
RecordedNote Recorded(HeldNote raw, int key)
{
    const double rate = NoteSynth::SAMPLE_RATE;
    const std::size_t cut = raw.clip.TrimToAttack(ATTACK_THRESHOLD, ATTACK_BACK_OFF_SECONDS);
    std::size_t until = raw.clip.Samples().size();
    if (raw.loopsFrom) {
        const auto ends = static_cast<std::size_t>((*raw.loopsFrom - RECORDING_GUARD_SECONDS) * rate);
        until = std::min(until, ends > cut ? ends - cut : 0);
    }
    return {key, std::move(raw.clip), until};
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
// The change is worked out on a note's first variant and made to all of them alike.
void EvenOutDecays(std::vector<Variants>& notes, const std::vector<double>& keys)
{
    std::vector<LevelEnvelope> envelopes;
    std::vector<double> logFall;
    for (const Variants& n : notes) {
        envelopes.emplace_back(n.front().clip.Samples(), n.front().clip.SampleRate());
        logFall.push_back(std::log(FallTime(envelopes.back(), {}, 20.0)));
    }
    const std::vector<double> trend = FittedLine(keys, logFall);
    const double lastFadeStart = NotePackage::LONGEST_SECONDS - NOTE_FADE_SECONDS - LevelEnvelope::BLOCK_SECONDS;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double fall20 = std::max(std::exp(trend[i]), SHORTEST_FALL20_SECONDS);
        // The tail's slowest partial must keep fading.
        const auto slowest = notes[i].front().slowestDecayDb;
        const double gentlest = slowest ? SLOWEST_SHAPED_DECAY_DB - *slowest : -10.0;
        DecayChange change;
        Solve(envelopes[i], change, &DecayChange::early, gentlest, STEEPEST_CHANGE_DB, 20.0, fall20);
        change.late = change.early;
        change.turn = fall20;
        Solve(envelopes[i], change, &DecayChange::late, gentlest, STEEPEST_CHANGE_DB, NotePackage::RING_OUT_DB,
              std::min(lastFadeStart, RING_OUT_OVER_FALL20 * fall20));
        for (RingingNote& v : notes[i]) {
            v.clip.ApplyGain([change](double t) { return change.DbAt(t); });
        }
    }
}

// The K-weighted energy of a clip from its attack on, in blocks, for trying gains on it quickly.
struct AttackEnergy {
    std::vector<double> blocks;

    explicit AttackEnergy(const Clip& clip)
    {
        const std::vector<float>& samples = clip.Samples();
        const float threshold = ATTACK_THRESHOLD * clip.Peak();
        const auto attack = static_cast<std::size_t>(
            std::find_if(samples.begin(), samples.end(), [threshold](float s) { return std::fabs(s) >= threshold; }) -
            samples.begin());
        const auto block = static_cast<std::size_t>(LevelEnvelope::BLOCK_SECONDS * clip.SampleRate());
        const std::size_t end = std::min(samples.size(), attack + static_cast<std::size_t>(clip.SampleRate()));
        blocks = KWeightedBlocks(std::span(samples).subspan(attack, end - attack), clip.SampleRate(), block);
    }

    // The loudness of the first `seconds` under the gain `db` gives for each time.
    template <typename Gain>
    double Loudness(double seconds, const Gain& db) const
    {
        const auto count = std::min(blocks.size(), static_cast<std::size_t>(seconds / LevelEnvelope::BLOCK_SECONDS));
        double sum = 0.0;
        for (std::size_t b = 0; b < count; ++b) {
            const double t = (static_cast<double>(b) + 0.5) * LevelEnvelope::BLOCK_SECONDS;
            sum += blocks[b] * std::pow(10.0, db(t) / 10.0);
        }
        return -0.691 + 10.0 * std::log10(std::max(1e-20, sum / static_cast<double>(std::max<std::size_t>(1, count))));
    }
};

// A gain in dB that holds `first` over the first 0.1 s, bends to `middle` by 0.25 s and to `last` by 1 s,
// each bend a half cosine, so no partial's level steps and the decay changes only gently.
struct AttackGain {
    double first = 0.0;
    double middle = 0.0;
    double last = 0.0;

    double operator()(double t) const
    {
        const auto bend = [](double from, double to, double u) {
            return from + (to - from) * (0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(u, 0.0, 1.0)));
        };
        const auto [a, b, c] = LOUDNESS_WINDOWS;
        if (t <= a) {
            return first;
        }
        if (t <= b) {
            return bend(first, middle, (t - a) / (b - a));
        }
        return bend(middle, last, (t - b) / (c - b));
    }
};

// The value in [low, high] where the rising `f` meets `wanted`.
template <typename F>
double Meet(const F& f, double wanted, double low, double high)
{
    for (int step = 0; step < 30; ++step) {
        const double mid = 0.5 * (low + high);
        (f(mid) < wanted ? low : high) = mid;
    }
    return 0.5 * (low + high);
}

// Matches the loudness of the first 0.1 s, 0.25 s and second of every variant to gentle trends across the
// range (the first variant's), so neighbours sound alike from the pluck on; or, not `fromThePluck`, only
// over the first second.
void EvenOutAttacks(std::vector<Variants>& notes, const std::vector<double>& keys, bool fromThePluck)
{
    std::array<std::vector<double>, 3> targets;
    for (std::size_t w = 0; w < targets.size(); ++w) {
        std::vector<double> loudness;
        for (const Variants& n : notes) {
            loudness.push_back(AttackEnergy(n.front().clip).Loudness(LOUDNESS_WINDOWS[w], [](double) { return 0.0; }));
        }
        targets[w] = FittedLine(keys, loudness);
    }
    // The range as a whole may not fall away by more than LOUDNESS_SPAN_DB over its first second.
    const std::vector<double>& second = targets.back();
    const double allowed = std::clamp(second.back() - second.front(), -LOUDNESS_SPAN_DB, LOUDNESS_SPAN_DB);
    const double excess = (second.back() - second.front()) - allowed;
    for (auto& target : targets) {
        for (std::size_t i = 0; i < notes.size(); ++i) {
            target[i] -= excess * ((keys[i] - keys.front()) / (keys.back() - keys.front()) - 0.5);
        }
    }
    for (std::size_t i = 0; i < notes.size(); ++i) {
        for (std::size_t v = 0; v < notes[i].size(); ++v) {
            RingingNote& note = notes[i][v];
            const AttackEnergy energy(note.clip);
            const double strength = VARIANT_LEVEL_DB[v % VARIANT_LEVEL_DB.size()];
            AttackGain gain;
            gain.first = targets[0][i] + strength - energy.Loudness(LOUDNESS_WINDOWS[0], [](double) { return 0.0; });
            auto with = [&](double AttackGain::*field) {
                return [&, field](double value) {
                    AttackGain g = gain;
                    g.*field = value;
                    if (field == &AttackGain::middle) {
                        g.last = value;
                    }
                    return energy.Loudness(field == &AttackGain::middle ? LOUDNESS_WINDOWS[1] : LOUDNESS_WINDOWS[2], g);
                };
            };
            if (fromThePluck) {
                gain.middle =
                    Meet(with(&AttackGain::middle), targets[1][i] + strength, gain.first - 24.0, gain.first + 24.0);
                gain.last =
                    Meet(with(&AttackGain::last), targets[2][i] + strength, gain.middle - 24.0, gain.middle + 24.0);
            } else {
                // One gain for the whole note: its attack stays as recorded against the rest of it.
                const auto whole = [&](double value) {
                    return energy.Loudness(LOUDNESS_WINDOWS[2], AttackGain{value, value, value});
                };
                gain.middle = gain.last = gain.first = Meet(whole, targets[2][i] + strength, -48.0, 48.0);
            }
            note.clip.ApplyGain(gain);
        }
    }
}

// The clip played `cents` higher, by cubic interpolation.
Clip Retuned(const Clip& clip, double cents)
{
    const std::vector<float>& in = clip.Samples();
    const double step = std::pow(2.0, cents / 1200.0);
    std::vector<float> out;
    out.reserve(in.size());
    for (double at = 0.0; at + 2.0 < static_cast<double>(in.size()); at += step) {
        const auto i = static_cast<std::size_t>(at);
        const double u = at - static_cast<double>(i);
        const double y0 = i > 0 ? in[i - 1] : 0.0;
        const double y1 = in[i];
        const double y2 = in[i + 1];
        const double y3 = in[i + 2];
        const double c1 = 0.5 * (y2 - y0);
        const double c2 = y0 - 2.5 * y1 + 2.0 * y2 - 0.5 * y3;
        const double c3 = 0.5 * (y3 - y0) + 1.5 * (y1 - y2);
        out.push_back(static_cast<float>(((c3 * u + c2) * u + c1) * u + y1));
    }
    return Clip(std::move(out), clip.SampleRate());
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

NotePackage::NotePackage(const NoteSynth& synth, int program, Ringing ringing)
{
    std::vector<int> keys;
    for (int key = LOWEST_KEY; key <= HIGHEST_KEY; ++key) {
        keys.push_back(key);
    }
    std::vector<HeldNote> held = synth.RenderHeld(program, keys, VELOCITY, LONGEST_SECONDS + LEAD_IN_SECONDS);
    std::vector<Variants> rendered;
    if (ringing == Ringing::STRING_MODEL) {
        std::vector<RecordedNote> recorded;
        std::vector<StringParameters> measured;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            recorded.push_back(Recorded(std::move(held[i]), keys[i]));
            measured.push_back(MeasureString(recorded.back()));
        }
        const std::vector<StringParameters> strings = SmoothAcrossNeck(keys, measured);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            Variants variants;
            for (std::size_t v = 0; v < VARIANTS; ++v) {
                Pluck pluck = PLUCKS[v];
                // The shortest strings leave the player least room to pluck them differently.
                const double room = std::clamp((TOP_PLUCK_ROOM_KEY - keys[i]) / TOP_PLUCK_ROOM_SEMITONES, 0.0, 1.0);
                pluck.positionDepth *= room;
                pluck.tilt *= room;
                pluck.seed = static_cast<std::uint32_t>(keys[i] * VARIANTS + v + 1);
                Clip clip = RenderPluck(recorded[i], strings[i], pluck, LONGEST_SECONDS);
                const double slowest = StringModel(strings[i], NoteSynth::SAMPLE_RATE).DecayAt(strings[i].frequency);
                variants.push_back({std::move(clip), slowest * DB_PER_NEPER});
            }
            rendered.push_back(std::move(variants));
        }
    } else {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            RingingNote note = Ring(std::move(held[i]), keys[i]);
            Variants variants;
            for (std::size_t v = 0; v < VARIANTS; ++v) {
                variants.push_back({v == 0 ? note.clip : Retuned(note.clip, PLUCKS[v].cents), note.slowestDecayDb});
            }
            rendered.push_back(std::move(variants));
        }
    }
    const std::vector<double> positions(keys.begin(), keys.end());
    EvenOutDecays(rendered, positions);
    EvenOutAttacks(rendered, positions, ringing == Ringing::STRING_MODEL);
    for (Variants& n : rendered) {
        for (RingingNote& v : n) {
            RingOut(v.clip);
        }
    }
    if (ringing == Ringing::RECORDED_PARTIALS) {
        // The soundfont's overdriven samples fail at the ends of the range (a late attack, an octave off):
        // those notes are their nearest sound neighbour's, retuned by two semitones at most.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const int source = std::clamp(keys[i], LOWEST_RECORDED_OVERDRIVE_KEY, HIGHEST_RECORDED_OVERDRIVE_KEY);
            if (source == keys[i]) {
                continue;
            }
            const Variants& from = rendered[static_cast<std::size_t>(source - LOWEST_KEY)];
            for (std::size_t v = 0; v < from.size(); ++v) {
                Clip clip = Retuned(from[v].clip, 100.0 * (keys[i] - source));
                clip.Truncate(LONGEST_SECONDS);
                RingOut(clip);
                rendered[i][v].clip = std::move(clip);
            }
        }
    }
    float loudest = 0.0f;
    for (const Variants& n : rendered) {
        for (const RingingNote& v : n) {
            loudest = std::max(loudest, v.clip.Peak());
        }
    }
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        PackageNote note{keys[i], {}};
        for (RingingNote& v : rendered[i]) {
            v.clip.Scale(PEAK / loudest);
            note.variants.push_back(std::move(v.clip));
        }
        notes.push_back(std::move(note));
    }
}

} // namespace Quorvel::Tools
