// Measures how a rendered sound package rings, as the asset checks do, and prints the figures as a
// Markdown table: worst and median over the notes (or the steps between neighbours, or the variants).
// A package folder holds its notes directly or one sub-folder per variant (1, 2, ...).

#include "NoteFigures.h"
#include "NoteNames.h"
#include "RingFigures.h"
#include "support/PitchEstimator.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace Quorvel::Tools;

namespace {

// Reads the WAV clips of a sound package key by key, measures each one's ring, loudness and pitch,
// and prints the worst and median of each figure beside its limit. The main loop fills lists in
// two shapes: flat ones pooled over all keys and variants, and ones kept per variant in key order.
// The second kind is needed afterwards, when neighbouring keys are compared within the same
// variant. Variants of one note are compared with each other inside the loop, while their samples
// are still held.
constexpr int RATE = 44100;
constexpr int ABOVE_FIFTH_RATIO_KEY = 76; // E5

// Gives nothing when the file can't be opened, isn't mono or has another sample rate, so callers
// can rely on RATE for every index and window.
std::optional<std::vector<float>> ReadMono(const fs::path& path)
{
    // libsndfile wants the format field zeroed before a file is opened for reading.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        return std::nullopt;
    }
    // Sized for all channels although only mono is accepted, because the read below counts frames:
    // 1000 stereo frames write 2000 floats before the channel check turns the file down.
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    if (info.channels != 1 || info.samplerate != RATE) {
        return std::nullopt;
    }
    return samples;
}

// The zero defaults are what an empty list prints, as 0.00 / 0.00.
struct Spread {
    double worst = 0.0;
    double median = 0.0;
};

// Sorts its own copy and reads the worst from one end. For an even count the median is the upper
// of the middle pair, not their mean: 1, 2, 4, 9 gives 4.
Spread Of(std::vector<double> v, bool lowestIsWorst = false)
{
    if (v.empty()) {
        return {};
    }
    std::sort(v.begin(), v.end());
    return {lowestIsWorst ? v.front() : v.back(), v[v.size() / 2]};
}

// The limit is text for the reader; nothing here compares the measured value with it or changes
// the exit code.
void Row(const char* what, const char* limit, Spread s)
{
    std::printf("| %s | %s | %.2f / %.2f |\n", what, limit, s.worst, s.median);
}

} // namespace

int main(int argc, char** argv)
{
    // The flag is recognised only as the fourth argument; anything else in that place leads to the
    // usage message.
    const bool perNote = argc == 5 && std::string(argv[4]) == "--per-note";
    if (argc != 4 && !perNote) {
        std::cerr << "usage: quorvel_measure_notes PACKAGE_FOLDER LOWEST_KEY HIGHEST_KEY [--per-note]\n";
        return 2;
    }
    const fs::path folder = argv[1];
    const int lowest = std::stoi(argv[2]);
    const int highest = std::stoi(argv[3]);
    std::vector<fs::path> variants;
    // Counting stops at the first number without a folder, so with 1, 2 and 4 present only 1 and 2
    // are measured.
    for (int v = 1; fs::is_directory(folder / std::to_string(v)); ++v) {
        variants.push_back(folder / std::to_string(v));
    }
    if (variants.empty()) {
        // With no numbered folder the package itself serves as the single variant, and the rest of
        // the code needs no special case.
        variants.push_back(folder);
    }

    std::vector<double> between, partialSteps, fifth, joint, correlation, levelSpread, pitchSpread;
    // Indexed by variant and then by key - lowest.
    std::vector<std::vector<double>> inharmonicity(variants.size());
    // Indexed by variant, then by entry of windows, then by key - lowest.
    std::vector<std::vector<std::vector<double>>> loudness(variants.size(), std::vector<std::vector<double>>(3));
    const double windows[3] = {0.1, 0.25, 1.0};
    for (int key = lowest; key <= highest; ++key) {
        const std::string name = SoundNameOfMidiKey(key) + ".wav";
        const double frequency = TestSupport::EqualTemperedFrequency(key);
        std::vector<std::vector<float>> clips;
        for (std::size_t v = 0; v < variants.size(); ++v) {
            const auto samples = ReadMono(variants[v] / name);
            // One unreadable clip ends the run before any table appears. Skipping it instead would
            // shift the later entries, and the steps would no longer be between neighbouring keys.
            if (!samples) {
                std::cerr << "quorvel_measure_notes: cannot read " << (variants[v] / name).string() << '\n';
                return 1;
            }
            const RingFigures ring = MeasureRing(*samples, RATE, frequency);
            if (perNote) {
                std::printf("%s/%s between %.2f partial %.2f fifth %.2f joint %.2f B %.2e\n",
                            variants[v].filename().string().c_str(), name.c_str(), ring.betweenPartialsStepDb,
                            ring.partialStepDb, ring.fifthOverFirstDecay.value_or(0.0),
                            ring.jointDecayChangeDbPerSecond, ring.inharmonicity);
            }
            between.push_back(ring.betweenPartialsStepDb);
            partialSteps.push_back(ring.partialStepDb);
            joint.push_back(ring.jointDecayChangeDbPerSecond);
            // From key 76 upwards the ratio is left out, as it is for a note that yields none, so
            // this list can be shorter than the others.
            if (key < ABOVE_FIFTH_RATIO_KEY && ring.fifthOverFirstDecay) {
                fifth.push_back(*ring.fifthOverFirstDecay);
            }
            // The floor keeps the later ratio from dividing by zero. A value of 0 beside 1e-4 then
            // counts as a ratio of 100000, which stands out as the worst.
            inharmonicity[v].push_back(std::max(1e-9, ring.inharmonicity));
            for (int w = 0; w < 3; ++w) {
                loudness[v][static_cast<std::size_t>(w)].push_back(AttackLoudness(*samples, RATE, windows[w]));
            }
            clips.push_back(*samples);
        }
        if (clips.size() > 1) {
            double low = 1e9, high = -1e9, lowCents = 1e9, highCents = -1e9;
            for (std::size_t v = 0; v < clips.size(); ++v) {
                // Index 2 is the 1 s window, and the last entry belongs to the current key because
                // it was pushed just above.
                const double level = loudness[v][2].back();
                low = std::min(low, level);
                high = std::max(high, level);
                const auto f =
                    TestSupport::EstimateFrequency(std::span<const float>(clips[v]).subspan(RATE / 10, RATE / 2), RATE);
                const double cents = f ? TestSupport::CentsBetween(*f, frequency) : 0.0;
                lowCents = std::min(lowCents, cents);
                highCents = std::max(highCents, cents);
                // Starting at v + 1 takes each pair once and no clip with itself: three variants
                // give three correlations.
                for (std::size_t u = v + 1; u < clips.size(); ++u) {
                    correlation.push_back(Correlation(clips[v], clips[u], RATE / 2));
                }
            }
            if (perNote) {
                std::printf("%s correlation %.3f %.3f %.3f level %.2f cents %.2f\n", name.c_str(),
                            correlation[correlation.size() - 3], correlation[correlation.size() - 2],
                            correlation.back(), high - low, highCents - lowCents);
            }
            // One spread per note, highest less lowest: levels of -20.1, -19.8 and -20.0 give 0.3.
            levelSpread.push_back(high - low);
            pitchSpread.push_back(highCents - lowCents);
        }
    }
    std::vector<double> inharmonicityRatio;
    std::vector<std::vector<double>> loudnessSteps(3);
    for (std::size_t v = 0; v < variants.size(); ++v) {
        // Starts at 1 because each step looks back to the key below, so a variant with n keys
        // gives n - 1 steps.
        for (std::size_t i = 1; i < inharmonicity[v].size(); ++i) {
            const double a = inharmonicity[v][i - 1];
            const double b = inharmonicity[v][i];
            // Larger over smaller makes the ratio at least 1 in either direction: 2e-4 next to
            // 3e-4 gives 1.5 whichever comes first.
            inharmonicityRatio.push_back(std::max(a, b) / std::min(a, b));
            for (std::size_t w = 0; w < 3; ++w) {
                loudnessSteps[w].push_back(std::fabs(loudness[v][w][i] - loudness[v][w][i - 1]));
            }
        }
    }
    std::printf("%s, %zu variant(s), keys %d to %d; worst / median\n\n| figure | limit | measured |\n|---|---|---|\n",
                folder.string().c_str(), variants.size(), lowest, highest);
    Row("energy between the partials, step per 100 ms after 0.25 s (trend removed), dB", "3", Of(between));
    Row("partial level step per 10 ms after 0.1 s (trend removed), dB", "1", Of(partialSteps));
    // The one row where a low value is the bad end, hence the flag that puts the least value
    // first.
    Row("fifth partial's decay over the first's, notes below E5 (least / median)", "1.3", Of(fifth, true));
    Row("every partial's decay rate changing together within 50 ms, dB/s", "3", Of(joint));
    Row("inharmonicity ratio to the next note", "1.5", Of(inharmonicityRatio));
    Row("loudness step to the next note over 0.1 s, dB", "1.5", Of(loudnessSteps[0]));
    Row("loudness step to the next note over 0.25 s, dB", "1.5", Of(loudnessSteps[1]));
    Row("loudness step to the next note over 1 s, dB", "1.5", Of(loudnessSteps[2]));
    // These lists stay empty for a package with a single variant, and the rows are then omitted
    // instead of printed as zeros.
    if (!correlation.empty()) {
        Row("correlation of two variants' first 0.5 s", "0.98", Of(correlation));
        Row("loudness spread of a note's variants, dB", "0.5", Of(levelSpread));
        Row("pitch spread of a note's variants, cents", "2", Of(pitchSpread));
    }
    // The range covers the first variant only and includes values raised to the 1e-9 floor.
    const auto ib = std::minmax_element(inharmonicity[0].begin(), inharmonicity[0].end());
    std::printf("\ninharmonicity from %.2e to %.2e\n", *ib.first, *ib.second);
    return 0;
}
