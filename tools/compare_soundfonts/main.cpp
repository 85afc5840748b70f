// Renders both sound packages from each soundfont given, as they were recorded until now (the looped
// samples cut at 4.5 s) and as the note renderer makes them, and prints the figures a listener hears as a
// Markdown table per package: worst and median over the notes, or over the steps between neighbours.

#include "Clip.h"
#include "NoteFigures.h"
#include "NotePackage.h"
#include "NoteSynth.h"
#include "SlideNoise.h"
#include "support/PitchEstimator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace Quorvel::Tools;

namespace {

// Compares soundfonts by rendering each note of two instrument programs twice, once with the old
// cut-and-fade treatment and once through NotePackage, and measuring both sets of clips with the
// same code. The loudest slide noise is found first, because one table row sets the notes against
// it. For each package, every soundfont then adds a "before" and an "after" Column, and the
// finished columns go to PrintTable, or first to PrintNotes when asked. Clips carry no key of
// their own: position i stands for LOWEST_KEY + i throughout, so order must be kept from rendering
// to printing.
constexpr int RATE = NoteSynth::SAMPLE_RATE;
// As the solo mode plays them: the first slid-to note at 0.7, the slide noise at 0.5.
const double SLIDE_NOTE_GAIN_DB = 20.0 * std::log10(0.7);
// Both gains enter only as a difference: 0.7 is about -3.1 dB and 0.5 about -6.0 dB, so playback
// favours the note by about 2.9 dB.
const double SLIDE_NOISE_GAIN_DB = 20.0 * std::log10(0.5);

struct Package {
    const char* name;
    int program;
    // As the checks measure them: the overdriven samples settle late, so only the slide point counts.
    bool pitchAfterAttack;
    NotePackage::Ringing ringing;
};

// One table column: one soundfont under one treatment. The entries of figures and cents run in
// parallel, one per key upwards from LOWEST_KEY, while seconds adds up all clip lengths for the
// size row.
struct Column {
    std::string title;
    std::vector<NoteFigures> figures;
    std::vector<double> cents; // the worse of the two pitch windows, per note
    double seconds = 0.0;
};

// Rebuilds the old package in two passes: the first shapes each clip and finds the highest peak,
// the second applies one common gain. Scaling each clip by its own peak would wipe out the
// loudness steps between notes that the table reports.
std::vector<Clip> AsRecordedUntilNow(const NoteSynth& synth, int program)
{
    std::vector<Clip> clips;
    float loudest = 0.0f;
    for (int key = NotePackage::LOWEST_KEY; key <= NotePackage::HIGHEST_KEY; ++key) {
        const NoteEvent note{0.0, key, 100, 4.6};
        Clip clip = synth.Render(program, {&note, 1}, 4.6);
        // The order matters: the length is counted from the trimmed start, and the fade has to
        // come after the cut to shape the end that remains. Rendering 4.6 s leaves 0.1 s more than
        // the 4.5 s kept.
        clip.TrimToAttack(0.01f, 0.001);
        clip.Truncate(4.5);
        clip.FadeOut(0.25);
        // Read after the shaping, so that the gain depends only on sound that stays in the clip,
        // and before the clip is moved away.
        loudest = std::max(loudest, clip.Peak());
        clips.push_back(std::move(clip));
    }
    for (Clip& c : clips) {
        c.Scale(NotePackage::PEAK / loudest);
    }
    return clips;
}

// Expects the clips in key order without gaps, since the reference pitch comes from the index
// alone.
Column Measure(std::string title, const std::vector<Clip>& clips, bool pitchAfterAttack)
{
    Column column{std::move(title), {}, {}, 0.0};
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const int key = NotePackage::LOWEST_KEY + static_cast<int>(i);
        const std::vector<float>& s = clips[i].Samples();
        const double reference = TestSupport::EqualTemperedFrequency(key);
        NoteFigures f = MeasureNote(s, RATE, reference);
        double worst = 0.0;
        // Without pitchAfterAttack both entries are 1.0, so the same window is measured twice and
        // the result is that of the 1 s point alone.
        for (double at : {pitchAfterAttack ? 0.1 : 1.0, 1.0}) {
            // The windows count from the measured attack, not from the clip's start: an attack of
            // 0.02 s puts the later one at 1.02 s to 1.52 s.
            const auto from = static_cast<std::size_t>((f.attackSeconds + at) * RATE);
            const auto length = static_cast<std::size_t>(0.5 * RATE);
            // The length is checked before the subspan is taken, so a clip that ends inside the
            // window gives no estimate instead of a read past its end.
            const auto measured = from + length <= s.size()
                ? TestSupport::EstimateFrequency(std::span(s).subspan(from, length), RATE)
                : std::nullopt;
            // A pitch that can't be measured counts as a huge but finite error. NaN would be
            // filtered out by PrintTable and hide the failure, whereas 1e9 surfaces as the worst
            // value.
            const double cents = measured ? TestSupport::CentsBetween(*measured, reference) : 1e9;
            worst = std::max(worst, std::fabs(cents));
        }
        column.cents.push_back(worst);
        column.seconds += clips[i].Seconds();
        column.figures.push_back(f);
    }
    return column;
}

// Takes a copy because it sorts. An even count averages the middle pair, so 1, 2, 4, 9 gives 3; an
// empty list gives NaN. Callers must remove NaN first, as it has no place in a sort order.
double Median(std::vector<double> v)
{
    if (v.empty()) {
        return NAN;
    }
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

// One table line. The function may return a value per note, a value per step between neighbours or
// a single value; higherIsWorse decides whether the maximum or the minimum is shown as worst.
struct Row {
    const char* figure;
    bool higherIsWorse;
    std::function<std::vector<double>(const Column&)> values;
};

void PrintNotes(const Column& c)
{
    std::printf("\n%s\n", c.title.c_str());
    for (std::size_t i = 0; i < c.figures.size(); ++i) {
        const NoteFigures& f = c.figures[i];
        std::printf(
            "key %d: %.2f s, attack %.1f ms, loudness %.2f, fall20 %.2f s, before fade %.1f dB, slide %.1f dBFS, "
            "spread %.2f, cents %.1f\n",
            NotePackage::LOWEST_KEY + static_cast<int>(i), f.seconds, 1000.0 * f.attackSeconds, f.loudness,
            f.fall20Seconds, f.levelBeforeFade, f.slideLevel, f.tailSpread.value_or(NAN), c.cents[i]);
    }
}

void PrintTable(const char* package, const std::vector<Column>& columns, double slideNoiseDb)
{
    // Turns a getter for one note into a function over a whole column. The plain function pointer
    // is enough because the lambdas passed in capture nothing.
    auto each = [](double (*get)(const NoteFigures&)) {
        return [get](const Column& c) {
            std::vector<double> v;
            for (const NoteFigures& f : c.figures) {
                v.push_back(get(f));
            }
            return v;
        };
    };
    const std::vector<Row> rows{
        {"pitch error, cents", true, [](const Column& c) { return c.cents; }},
        {"attack, ms", true, each([](const NoteFigures& f) { return 1000.0 * f.attackSeconds; })},
        {"loudness step to the next note, dB", true, [](const Column& c) { return MeasureSteps(c.figures).loudness; }},
        {"loudness E2 to E6, dB", true,
         [](const Column& c) { return std::vector{MeasureSteps(c.figures).loudnessSpan}; }},
        {"time to fall 20 dB, s", false, each([](const NoteFigures& f) { return f.fall20Seconds; })},
        {"fall-time ratio to the next note", true, [](const Column& c) { return MeasureSteps(c.figures).fallRatio; }},
        {"level before the fade, dB under the peak", false,
         each([](const NoteFigures& f) { return -f.levelBeforeFade; })},
        {"spread of the partials' decay rates in the tail, dB/s", false,
         [](const Column& c) {
             std::vector<double> v;
             for (const NoteFigures& f : c.figures) {
                 // A note without a tail spread becomes NaN, which is dropped again before the
                 // worst and median are taken.
                 v.push_back(f.tailSpread.value_or(NAN));
             }
             return v;
         }},
        {"slid-to note over the loudest slide noise, dB", false,
         [slideNoiseDb](const Column& c) {
             std::vector<double> v;
             for (const NoteFigures& f : c.figures) {
                 // Both sides are brought to playback level before subtracting. A note at -20 dB
                 // against noise at -30 dB gives -20 - 3.1 + 30 + 6.0, about 12.9 dB.
                 v.push_back(f.slideLevel + SLIDE_NOTE_GAIN_DB - slideNoiseDb - SLIDE_NOISE_GAIN_DB);
             }
             return v;
         }},
        {"clip length, s", true, each([](const NoteFigures& f) { return f.seconds; })},
    };

    std::printf("\n%s (worst / median)\n\n| figure |", package);
    for (const Column& c : columns) {
        std::printf(" %s |", c.title.c_str());
    }
    std::printf("\n|---|");
    for (std::size_t i = 0; i < columns.size(); ++i) {
        std::printf("---|");
    }
    std::printf("\n");
    for (const Row& row : rows) {
        std::printf("| %s |", row.figure);
        for (const Column& c : columns) {
            std::vector<double> v = row.values(c);
            // NaN must go before the extremes and the median are sought, because comparisons with
            // it are always false and would make both depend on the order of the values.
            std::erase_if(v, [](double x) { return std::isnan(x); });
            const double worst = v.empty() ? NAN
                : row.higherIsWorse        ? *std::max_element(v.begin(), v.end())
                                           : *std::min_element(v.begin(), v.end());
            std::printf(" %.2f / %.2f |", worst, Median(v));
        }
        std::printf("\n");
    }
    std::printf("| 16-bit samples, MiB |");
    for (const Column& c : columns) {
        // Counts one 16-bit sample per frame, two bytes each; 100 s at 44100 Hz would come to
        // about 8.4 MiB.
        std::printf(" %.1f |", c.seconds * RATE * sizeof(std::int16_t) / (1024.0 * 1024.0));
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> soundFonts(argv + 1, argv + argc);
    // Erasing the flag wherever it stands leaves only soundfont paths, so it may come before,
    // between or after them.
    const bool perNote = std::erase(soundFonts, std::string("--per-note")) > 0;
    if (soundFonts.empty()) {
        std::cerr << "usage: quorvel_compare_soundfonts [--per-note] SOUNDFONT...\n";
        return 2;
    }
    try {
        // Starting value for the maximum over 24 noises. A silent one yields minus infinity and
        // leaves it unchanged.
        double slideNoiseDb = -200.0;
        for (auto speed : {SlideNoise::Speed::Fast, SlideNoise::Speed::Slow}) {
            for (int variant = 1; variant <= 12; ++variant) {
                const Clip noise = SlideNoise(speed, variant).Render(RATE);
                double sum = 0.0;
                for (float s : noise.Samples()) {
                    sum += static_cast<double>(s) * s;
                }
                // Ten times the logarithm of the mean square is the RMS level in dB: a mean square
                // of 0.0001 gives -40 dB.
                slideNoiseDb =
                    std::max(slideNoiseDb, 10.0 * std::log10(sum / static_cast<double>(noise.Samples().size())));
            }
        }
        // The program numbers passed on count from 0, while the labels count from 1: 24 is shown
        // as program 25.
        for (const Package package :
             {Package{"Light (nylon, program 25)", 24, true, NotePackage::Ringing::STRING_MODEL},
              Package{"Fuzz (overdrive, program 30)", 29, false, NotePackage::Ringing::RECORDED_PARTIALS}}) {
            std::vector<Column> columns;
            for (const std::string& soundFont : soundFonts) {
                // The clock covers only the synth's construction. Each soundfont is loaded anew
                // for each package, so its loading line appears twice.
                const auto began = std::chrono::steady_clock::now();
                const NoteSynth synth(soundFont);
                const std::chrono::duration<double> loading = std::chrono::steady_clock::now() - began;
                std::printf("%s loads in %.1f s\n", soundFont.c_str(), loading.count());
                const std::string name = fs::path(soundFont).filename().string();
                columns.push_back(
                    Measure(name + " before", AsRecordedUntilNow(synth, package.program), package.pitchAfterAttack));
                std::vector<Clip> shaped;
                const NotePackage notes(synth, package.program, package.ringing);
                for (const PackageNote& note : notes.Notes()) {
                    // Only the first variant of each note is measured, which keeps one clip per
                    // key as Measure requires.
                    shaped.push_back(note.variants.front());
                }
                columns.push_back(Measure(name + " after", shaped, package.pitchAfterAttack));
            }
            if (perNote) {
                for (const Column& c : columns) {
                    PrintNotes(c);
                }
            }
            PrintTable(package.name, columns, slideNoiseDb);
        }
    } catch (const std::exception& e) {
        std::cerr << "quorvel_compare_soundfonts: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
