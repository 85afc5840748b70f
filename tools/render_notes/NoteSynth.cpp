#include "NoteSynth.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quorvel::Tools {

namespace {

struct MidiEvent {
    std::size_t frame;
    bool on;
    int key;
    int velocity;
};

std::size_t FrameAt(double seconds)
{
    return static_cast<std::size_t>(std::max(0.0, seconds) * NoteSynth::SAMPLE_RATE);
}

} // namespace

void NoteSynth::SettingsDeleter::operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }

void NoteSynth::SynthDeleter::operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }

NoteSynth::NoteSynth(std::filesystem::path soundFont) : soundFont(std::move(soundFont))
{
    // fluidsynth reports through its own log; a failed load is reported by us instead.
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
        fluid_set_log_function(level, nullptr, nullptr);
    }
    settings.reset(new_fluid_settings());
    if (!settings) {
        throw std::runtime_error("cannot create fluidsynth settings");
    }
    fluid_settings_setnum(settings.get(), "synth.sample-rate", SAMPLE_RATE);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 0);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    keeper = NewSynth();
}

NoteSynth::SynthPtr NoteSynth::NewSynth() const
{
    SynthPtr synth(new_fluid_synth(settings.get()));
    if (!synth || fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED) {
        throw std::runtime_error("cannot load soundfont " + soundFont.string());
    }
    return synth;
}

Clip NoteSynth::Render(int program, std::span<const NoteEvent> notes, double seconds) const
{
    const SynthPtr synth = NewSynth();
    const int sfontId = fluid_sfont_get_id(fluid_synth_get_sfont(synth.get(), 0));
    if (fluid_synth_program_select(synth.get(), 0, sfontId, 0, program) == FLUID_FAILED) {
        throw std::runtime_error("soundfont has no bank 0 program " + std::to_string(program));
    }
    fluid_synth_set_interp_method(synth.get(), -1, FLUID_INTERP_HIGHEST);

    std::vector<MidiEvent> events;
    for (const NoteEvent& note : notes) {
        events.push_back({FrameAt(note.start), true, note.key, note.velocity});
        events.push_back({FrameAt(note.start + note.length), false, note.key, 0});
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const MidiEvent& a, const MidiEvent& b) { return a.frame < b.frame; });

    const std::size_t total = FrameAt(seconds);
    std::vector<float> left(total);
    std::vector<float> right(total);
    std::size_t done = 0;
    auto renderTo = [&](std::size_t frame) {
        frame = std::min(frame, total);
        if (frame > done) {
            fluid_synth_write_float(synth.get(), static_cast<int>(frame - done), left.data(), static_cast<int>(done), 1,
                                    right.data(), static_cast<int>(done), 1);
            done = frame;
        }
    };
    for (const MidiEvent& e : events) {
        renderTo(e.frame);
        if (e.on) {
            fluid_synth_noteon(synth.get(), 0, e.key, e.velocity);
        } else {
            fluid_synth_noteoff(synth.get(), 0, e.key);
        }
    }
    renderTo(total);

    std::vector<float> mono(total);
    for (std::size_t i = 0; i < total; ++i) {
        mono[i] = 0.5f * (left[i] + right[i]);
    }
    return Clip(std::move(mono), SAMPLE_RATE);
}

} // namespace Quorvel::Tools
