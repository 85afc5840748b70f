// Renders the app's sound clips into the build tree: the note recordings of both sound packages, the
// slide noises and the jingles.

#include "Clip.h"
#include "NoteNames.h"
#include "NotePackage.h"
#include "NoteSynth.h"
#include "SlideNoise.h"
#include "WavFile.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <future>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace Quorvel::Tools;

namespace {

constexpr int NYLON_GUITAR = 24;
constexpr int OVERDRIVE_GUITAR = 29;

// Six strings sounding together add up to about full scale.
constexpr float PACKAGE_PEAK = NotePackage::PEAK;
constexpr double JINGLE_FADE_SECONDS = 0.3;
// The attack is where the note first reaches -40 dB of its peak; a millisecond before it is kept.
constexpr float ATTACK_THRESHOLD = 0.01f;
constexpr double ATTACK_BACK_OFF_SECONDS = 0.001;
// Room for the synth's silent first block and the sample's own lead-in, cut off again by the trim.
constexpr double LEAD_IN_SECONDS = 0.1;

struct NamedClip {
    std::string name;
    Clip clip;
};

struct Jingle {
    std::string name;
    double seconds;
    std::vector<NoteEvent> notes;
};

// Short phrases that sit well on a guitar: a rising C major arpeggio, a turn in G that settles on the
// tonic, a strummed A major answered by a two-note melody.
std::vector<Jingle> Jingles()
{
    return {
        {"Jingle_1",
         1.6,
         {{0.00, 60, 96, 1.6}, {0.11, 64, 92, 1.5}, {0.22, 67, 94, 1.4}, {0.33, 72, 100, 1.3}, {0.44, 76, 104, 1.2}}},
        {"Jingle_2",
         1.8,
         {{0.00, 62, 92, 0.3},
          {0.14, 67, 96, 0.3},
          {0.28, 71, 98, 0.2},
          {0.40, 69, 92, 0.2},
          {0.52, 71, 96, 0.4},
          {0.70, 55, 90, 1.1},
          {0.70, 74, 104, 1.1}}},
        {"Jingle_3",
         1.7,
         {{0.000, 45, 92, 1.7},
          {0.018, 52, 90, 1.7},
          {0.036, 57, 90, 1.7},
          {0.054, 61, 92, 1.7},
          {0.072, 64, 96, 1.7},
          {0.42, 71, 100, 0.3},
          {0.66, 73, 106, 1.0}}},
    };
}

void PrepareFolder(const fs::path& folder)
{
    fs::create_directories(folder);
    // A clip renamed or dropped must not linger: the loader takes every clip of the folder.
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".wav") {
            fs::remove(entry.path());
        }
    }
}

double WriteAll(const fs::path& folder, const std::vector<NamedClip>& clips)
{
    PrepareFolder(folder);
    double seconds = 0.0;
    for (const NamedClip& c : clips) {
        WriteWavFile(folder / (c.name + ".wav"), c.clip);
        seconds += c.clip.Seconds();
    }
    return seconds;
}

// One gain for the whole set keeps the natural balance between its clips.
void NormaliseTogether(std::vector<NamedClip>& clips, float peak)
{
    float loudest = 0.0f;
    for (const NamedClip& c : clips) {
        loudest = std::max(loudest, c.clip.Peak());
    }
    if (loudest <= 0.0f) {
        throw std::runtime_error("rendered silence");
    }
    for (NamedClip& c : clips) {
        c.clip.Scale(peak / loudest);
    }
}

Clip Shape(Clip clip, double seconds, double fadeSeconds, const std::string& name)
{
    clip.TrimToAttack(ATTACK_THRESHOLD, ATTACK_BACK_OFF_SECONDS);
    clip.Truncate(seconds);
    if (clip.Seconds() < seconds - 1e-6) {
        throw std::runtime_error(name + " came out shorter than " + std::to_string(seconds) + " s");
    }
    clip.FadeOut(fadeSeconds);
    return clip;
}

// Each variant of the package in a sub-folder of its own (1, 2, ...), every clip named by its sound.
double WritePackage(const fs::path& folder, const NoteSynth& synth, int program, NotePackage::Ringing ringing)
{
    PrepareFolder(folder);
    const NotePackage package(synth, program, ringing);
    double seconds = 0.0;
    for (int v = 0; v < NotePackage::VARIANTS; ++v) {
        std::vector<NamedClip> clips;
        for (const PackageNote& note : package.Notes()) {
            clips.push_back({SoundNameOfMidiKey(note.key), note.variants[static_cast<std::size_t>(v)]});
        }
        seconds += WriteAll(folder / std::to_string(v + 1), clips);
    }
    return seconds;
}

std::vector<NamedClip> RenderSlides()
{
    std::vector<NamedClip> clips;
    for (auto [speed, prefix] :
         {std::pair{SlideNoise::Speed::Fast, "SlideFast"}, {SlideNoise::Speed::Slow, "SlideSlow"}}) {
        for (int variant = 1; variant <= 12; ++variant) {
            clips.push_back(
                {prefix + std::to_string(variant), SlideNoise(speed, variant).Render(NoteSynth::SAMPLE_RATE)});
        }
    }
    return clips;
}

std::vector<NamedClip> RenderJingles(const NoteSynth& synth)
{
    std::vector<NamedClip> clips;
    for (const Jingle& j : Jingles()) {
        Clip raw = synth.Render(NYLON_GUITAR, j.notes, j.seconds + LEAD_IN_SECONDS);
        clips.push_back({j.name, Shape(std::move(raw), j.seconds, JINGLE_FADE_SECONDS, j.name)});
    }
    NormaliseTogether(clips, PACKAGE_PEAK);
    return clips;
}

void Usage() { std::cerr << "usage: quorvel_render_notes --soundfont FILE.sf2 --out ASSETS_DIR\n"; }

} // namespace

int main(int argc, char** argv)
{
    fs::path soundFont;
    fs::path out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (flag == "--soundfont") {
            soundFont = argv[i + 1];
        } else if (flag == "--out") {
            out = argv[i + 1];
        } else {
            Usage();
            return 2;
        }
    }
    if (soundFont.empty() || out.empty() || argc % 2 == 0) {
        Usage();
        return 2;
    }
    if (!fs::is_regular_file(soundFont)) {
        std::cerr << "quorvel_render_notes: soundfont not found: " << soundFont.string()
                  << " (install the package fluid-soundfont-gm)\n";
        return 1;
    }

    try {
        const auto began = std::chrono::steady_clock::now();
        const NoteSynth synth(soundFont);
        const fs::path audio = out / "Audio";
        // The two packages share nothing but the soundfont's samples, so they render side by side.
        auto fuzz = std::async(std::launch::async, [&] {
            return WritePackage(audio / "Fuzz", synth, OVERDRIVE_GUITAR, NotePackage::Ringing::RECORDED_PARTIALS);
        });
        double seconds = WritePackage(audio / "Light", synth, NYLON_GUITAR, NotePackage::Ringing::STRING_MODEL);
        seconds += fuzz.get();
        seconds += WriteAll(audio / "Slide", RenderSlides());
        seconds += WriteAll(audio / "Jingle", RenderJingles(synth));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
        const double megabytes = seconds * NoteSynth::SAMPLE_RATE * sizeof(std::int16_t) / (1024.0 * 1024.0);
        std::printf("quorvel_render_notes: %.1f s of audio (%.1f MiB as 16-bit samples) rendered in %.2f s\n", seconds,
                    megabytes, took.count());
    } catch (const std::exception& e) {
        std::cerr << "quorvel_render_notes: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
