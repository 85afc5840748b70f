#pragma once

#include "Clip.h"

#include <fluidsynth.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Quorvel::Tools {

/// One note of a phrase, in seconds from the start of the render.
struct NoteEvent {
    double start = 0.0;
    int key = 60;
    int velocity = 100;
    double length = 1.0;
};

/// A held note, and where its samples begin to repeat their loops.
struct HeldNote {
    Clip clip;
    /// Seconds into the render where the first of the note's samples wraps round its loop: the recorded
    /// sound ends there. None when no sample wraps within the render.
    std::optional<double> loopsFrom;
};

/// Renders General MIDI presets of a soundfont offline, with reverb and chorus off.
class NoteSynth {
public:
    static constexpr int SAMPLE_RATE = 44100;

    /// Throws std::runtime_error when the soundfont cannot be loaded.
    explicit NoteSynth(std::filesystem::path soundFont);

    /// Renders `seconds` of the phrase on bank 0 `program` as a mono clip. Each call uses a new synth:
    /// a reset one would still carry the tail of the previous phrase.
    Clip Render(int program, std::span<const NoteEvent> notes, double seconds) const;

    /// Renders `seconds` of each of the keys held on its own on bank 0 `program`, all in one synth: each
    /// note on its own channel and output, so none hears another.
    std::vector<HeldNote> RenderHeld(int program, std::span<const int> keys, int velocity, double seconds) const;

private:
    struct SettingsDeleter {
        void operator()(fluid_settings_t* settings) const;
    };
    struct SynthDeleter {
        void operator()(fluid_synth_t* synth) const;
    };
    using SynthPtr = std::unique_ptr<fluid_synth_t, SynthDeleter>;

    SynthPtr NewSynth(int program) const;

    std::filesystem::path soundFont;
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings;
    // Keeps the soundfont's samples in fluidsynth's sample cache, so each fresh synth loads in
    // milliseconds instead of reading the whole file again.
    SynthPtr keeper;
};

} // namespace Quorvel::Tools
