// Reads the rendered clips back from the build tree, as the app finds them, and checks what a player
// would hear: the right note in tune, an attack right at the start, a note that rings out and keeps
// decaying as a string does, neighbours that match, no click at the end.

#include "NoteFigures.h"
#include "WavReader.h"
#include "support/PitchEstimator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace Quorvel::Tools::Testing {
namespace {

using TestSupport::CentsBetween;
using TestSupport::EqualTemperedFrequency;
using TestSupport::EstimateFrequency;

namespace fs = std::filesystem;

constexpr int RATE = 44100;
constexpr double ATTACK_LIMIT_SECONDS = 0.005;
constexpr double CENTS_LIMIT = 10.0;
// The tool leaves peak headroom for strings sounding together.
constexpr float HEADROOM_PEAK = 0.5f;
constexpr float SILENCE_RMS = 0.003f; // -50 dB of full scale

// How even a package sounds across the neck.
constexpr double LOUDNESS_STEP_LIMIT_DB = 1.5;
constexpr double LOUDNESS_SPAN_LIMIT_DB = 9.0;
constexpr double FALL_RATIO_LIMIT = 1.6;
constexpr double LONGEST_NOTE_SECONDS = 8.0;
constexpr double RING_OUT_DB = 45.0;
// A loop repeats one waveform, so all its partials fade together; a string's upper partials fade faster.
constexpr double TAIL_SPREAD_LIMIT_DB_PER_SECOND = 0.5;
// The first slid-to note plays at 0.7 and the slide noise at 0.5; the note must stand clearly above it.
constexpr double SLIDE_NOTE_GAIN_DB = -3.098;
constexpr double SLIDE_NOISE_GAIN_DB = -6.021;
constexpr double SLIDE_MARGIN_LIMIT_DB = 6.0;
constexpr double LIGHT_PACKAGE_LIMIT_MIB = 24.0;

fs::path ClipPath(const std::string& folder, const std::string& name)
{
    return fs::path(QUORVEL_GENERATED_ASSETS) / "Audio" / folder / (name + ".wav");
}

struct Note {
    std::string name;
    int key;
};

std::vector<Note> GuitarNotes()
{
    const std::array<const char*, 12> letters{"C", "Ch", "D", "Dh", "E", "F", "Fh", "G", "Gh", "A", "Ah", "B"};
    std::vector<Note> notes;
    for (int key = 40; key <= 88; ++key) {
        notes.push_back({letters[static_cast<std::size_t>(key % 12)] + std::to_string(key / 12 - 1), key});
    }
    return notes;
}

std::vector<std::string> SlideNames()
{
    std::vector<std::string> names;
    for (const char* prefix : {"SlideFast", "SlideSlow"}) {
        for (int i = 1; i <= 12; ++i) {
            names.push_back(prefix + std::to_string(i));
        }
    }
    return names;
}

const std::vector<std::string> JINGLE_NAMES{"Jingle_1", "Jingle_2", "Jingle_3"};

float Peak(const std::vector<float>& samples)
{
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

float Rms(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

double RmsDb(const std::vector<float>& samples) { return 20.0 * std::log10(std::max(1e-10f, Rms(samples))); }

// The level of the loudest slide noise, in dB of full scale.
double LoudestSlideNoiseDb()
{
    double loudest = -200.0;
    for (const std::string& name : SlideNames()) {
        if (const auto wav = ReadWav(fs::path(QUORVEL_GENERATED_ASSETS) / "Audio" / "Slide" / (name + ".wav"))) {
            loudest = std::max(loudest, RmsDb(wav->samples));
        }
    }
    return loudest;
}

// Where the sound first reaches -40 dB of its peak.
std::size_t AttackIndex(const std::vector<float>& samples)
{
    const float threshold = 0.01f * Peak(samples);
    return static_cast<std::size_t>(
        std::find_if(samples.begin(), samples.end(), [threshold](float s) { return std::fabs(s) >= threshold; }) -
        samples.begin());
}

double Seconds(const WavData& wav) { return static_cast<double>(wav.samples.size()) / wav.sampleRate; }

// Loads a clip and checks what every clip must be: a mono 44.1 kHz file that is not silent and ends on
// silence, so stopping at its end makes no click.
WavData LoadClip(const std::string& folder, const std::string& name)
{
    const auto wav = ReadWav(ClipPath(folder, name));
    if (!wav) {
        ADD_FAILURE() << "no readable clip at " << ClipPath(folder, name);
        return {};
    }
    EXPECT_EQ(wav->sampleRate, RATE);
    EXPECT_EQ(wav->channels, 1);
    EXPECT_GT(Rms(wav->samples), SILENCE_RMS) << "silent";
    if (!wav->samples.empty()) {
        EXPECT_LT(std::fabs(wav->samples.back()), 1e-3f) << "no fade at the end";
    }
    return *wav;
}

std::set<std::string> WavStemsIn(const std::string& folder)
{
    std::set<std::string> stems;
    const fs::path dir = fs::path(QUORVEL_GENERATED_ASSETS) / "Audio" / folder;
    if (fs::is_directory(dir)) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().extension() == ".wav") {
                stems.insert(entry.path().stem().string());
            }
        }
    }
    return stems;
}

double MeasuredCents(const WavData& wav, std::size_t from, int key)
{
    const auto length = static_cast<std::size_t>(0.5 * RATE);
    if (from + length > wav.samples.size()) {
        ADD_FAILURE() << "too short to measure";
        return 1e9;
    }
    const auto frequency = EstimateFrequency(std::span<const float>(wav.samples).subspan(from, length), RATE);
    if (!frequency) {
        ADD_FAILURE() << "no pitch found";
        return 1e9;
    }
    return CentsBetween(*frequency, EqualTemperedFrequency(key));
}

struct PackageCase {
    const char* folder;
    // Where the pitch is measured: right after the attack where it is steady, and a second in, where
    // slide notes start. The overdriven samples settle later, so they are held to the slide point only.
    bool measureAfterAttack;
};

void PrintTo(const PackageCase& c, std::ostream* os) { *os << c.folder; }

class SoundPackage : public testing::TestWithParam<PackageCase> { };

TEST_P(SoundPackage, HoldsEveryGuitarNoteAndNothingElse)
{
    std::set<std::string> expected;
    for (const Note& note : GuitarNotes()) {
        expected.insert(note.name);
    }
    EXPECT_EQ(WavStemsIn(GetParam().folder), expected);
}

TEST_P(SoundPackage, NotesAreInTuneRingOutAndStartOnTheAttack)
{
    double worstCents = 0.0;
    std::string worstNote;
    float loudest = 0.0f;
    const double slideNoise = LoudestSlideNoiseDb();
    for (const Note& note : GuitarNotes()) {
        SCOPED_TRACE(std::string(GetParam().folder) + "/" + note.name);
        const WavData wav = LoadClip(GetParam().folder, note.name);
        if (wav.samples.empty()) {
            continue;
        }
        const NoteFigures figures = MeasureNote(wav.samples, RATE, EqualTemperedFrequency(note.key));
        EXPECT_LE(figures.seconds, LONGEST_NOTE_SECONDS + 1e-6);
        EXPECT_LT(figures.attackSeconds, ATTACK_LIMIT_SECONDS);
        // Cut only once it has rung out: the closing fade begins far under the peak.
        EXPECT_LE(figures.levelBeforeFade, -RING_OUT_DB);
        EXPECT_GT(figures.slideLevel + SLIDE_NOTE_GAIN_DB, slideNoise + SLIDE_NOISE_GAIN_DB + SLIDE_MARGIN_LIMIT_DB)
            << "a slid-to note drowns in the slide noise";
        if (figures.tailSpread) {
            EXPECT_GE(*figures.tailSpread, TAIL_SPREAD_LIMIT_DB_PER_SECOND) << "the tail is frozen";
        }
        loudest = std::max(loudest, Peak(wav.samples));

        const std::size_t attack = AttackIndex(wav.samples);
        std::vector<std::size_t> windows{attack + static_cast<std::size_t>(1.0 * RATE)};
        if (GetParam().measureAfterAttack) {
            windows.push_back(attack + static_cast<std::size_t>(0.1 * RATE));
        }
        for (std::size_t from : windows) {
            const double cents = MeasuredCents(wav, from, note.key);
            EXPECT_LE(std::fabs(cents), CENTS_LIMIT) << "at " << static_cast<double>(from) / RATE << " s";
            if (std::fabs(cents) > std::fabs(worstCents)) {
                worstCents = cents;
                worstNote = note.name;
            }
        }
    }
    // The whole package shares one gain, set so its loudest note peaks at the headroom level.
    EXPECT_NEAR(loudest, HEADROOM_PEAK, 0.02f);
    std::cout << GetParam().folder << ": worst pitch error " << worstCents << " cents (" << worstNote << ")\n";
}

TEST_P(SoundPackage, NeighbouringNotesMatchInLoudnessAndFade)
{
    std::vector<NoteFigures> figures;
    for (const Note& note : GuitarNotes()) {
        const auto wav = ReadWav(ClipPath(GetParam().folder, note.name));
        ASSERT_TRUE(wav) << note.name;
        figures.push_back(MeasureNote(wav->samples, RATE, EqualTemperedFrequency(note.key)));
    }
    const NeighbourSteps steps = MeasureSteps(figures);
    const auto notes = GuitarNotes();
    for (std::size_t i = 0; i < steps.loudness.size(); ++i) {
        SCOPED_TRACE(notes[i].name + " to " + notes[i + 1].name);
        EXPECT_LE(steps.loudness[i], LOUDNESS_STEP_LIMIT_DB);
        EXPECT_LE(steps.fallRatio[i], FALL_RATIO_LIMIT);
    }
    EXPECT_LE(steps.loudnessSpan, LOUDNESS_SPAN_LIMIT_DB) << "from E2 to E6";
    std::cout << GetParam().folder << ": largest loudness step "
              << *std::max_element(steps.loudness.begin(), steps.loudness.end()) << " dB, E2 to E6 "
              << steps.loudnessSpan << " dB, largest fall-time ratio "
              << *std::max_element(steps.fallRatio.begin(), steps.fallRatio.end()) << "\n";
}

TEST(AudioAssets, LightPackageFitsItsMemoryAs16BitSamples)
{
    std::size_t samples = 0;
    for (const Note& note : GuitarNotes()) {
        if (const auto wav = ReadWav(ClipPath("Light", note.name))) {
            samples += wav->samples.size();
        }
    }
    const double mebibytes = static_cast<double>(samples) * 2.0 / (1024.0 * 1024.0);
    EXPECT_GT(mebibytes, 0.0);
    EXPECT_LT(mebibytes, LIGHT_PACKAGE_LIMIT_MIB);
    std::cout << "Light: " << mebibytes << " MiB as 16-bit samples\n";
}

INSTANTIATE_TEST_SUITE_P(AudioAssets, SoundPackage,
                         testing::Values(PackageCase{"Light", true}, PackageCase{"Fuzz", false}),
                         [](const testing::TestParamInfo<PackageCase>& info) {
                             return std::string(info.param.folder);
                         });

TEST(AudioAssets, SlideNoisesAreShortOrLongByKindAndAllDifferent)
{
    const auto names = SlideNames();
    EXPECT_EQ(WavStemsIn("Slide"), std::set<std::string>(names.begin(), names.end()));
    std::vector<std::vector<float>> clips;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const WavData wav = LoadClip("Slide", name);
        const bool fast = name.starts_with("SlideFast");
        EXPECT_GE(Seconds(wav), fast ? 0.15 : 0.5);
        EXPECT_LE(Seconds(wav), fast ? 0.3 : 0.9);
        EXPECT_LE(Peak(wav.samples), HEADROOM_PEAK);
        for (std::size_t other = 0; other < clips.size(); ++other) {
            EXPECT_NE(clips[other], wav.samples) << "same as " << names[other];
        }
        clips.push_back(wav.samples);
    }
}

TEST(AudioAssets, JinglesArePhrasesOfOneToTwoSeconds)
{
    EXPECT_EQ(WavStemsIn("Jingle"), std::set<std::string>(JINGLE_NAMES.begin(), JINGLE_NAMES.end()));
    for (const std::string& name : JINGLE_NAMES) {
        SCOPED_TRACE(name);
        const WavData wav = LoadClip("Jingle", name);
        EXPECT_GE(Seconds(wav), 1.0);
        EXPECT_LE(Seconds(wav), 2.0);
        EXPECT_LT(static_cast<double>(AttackIndex(wav.samples)) / RATE, ATTACK_LIMIT_SECONDS);
        EXPECT_LE(Peak(wav.samples), HEADROOM_PEAK + 0.01f);
    }
}

} // namespace
} // namespace Quorvel::Tools::Testing
