/*
 * Plays notes of a soundfont through fluidsynth and returns them as mono clips. Render sorts note
 * starts and ends into one timeline, and MonoRender advances the synth to each event's frame
 * before the event is sent. RenderHeld instead starts all its keys at once on separate channels,
 * each beside a twin with shifted loops, and compares the two outputs to learn where the recording
 * starts to loop. Both build a new synth per call, so no sounding voice carries over from one call
 * to the next.
 */
#include "NoteSynth.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quorvel::Tools {

namespace {

struct MidiEvent {
    // Counted from the start of the render, not from the event before.
    std::size_t frame;
    bool on;
    int key;
    int velocity;
};

std::size_t FrameAt(double seconds)
{
    // Times before the start become frame 0, as a negative value has no unsigned counterpart.
    // Fractions of a frame are dropped.
    return static_cast<std::size_t>(std::max(0.0, seconds) * NoteSynth::SAMPLE_RATE);
}

// The synth's output rendered up to a frame at a time, mixed to mono at the end.
class MonoRender {
public:
    MonoRender(fluid_synth_t* synth, std::size_t total) : synth(synth), left(total), right(total) { }

    void To(std::size_t frame)
    {
        // Events beyond the end stop at the last frame, so the buffers are not overrun.
        frame = std::min(frame, left.size());
        // The synth can only move forward. Several events on one frame, such as the notes of a
        // chord, render nothing between them.
        if (frame > done) {
            // Both channels are written from `done` on with a stride of 1, straight after what
            // earlier calls left there.
            fluid_synth_write_float(synth, static_cast<int>(frame - done), left.data(), static_cast<int>(done), 1,
                                    right.data(), static_cast<int>(done), 1);
            done = frame;
        }
    }

    Clip Finish()
    {
        // Renders what follows the last event, such as a note's release.
        To(left.size());
        std::vector<float> mono(left.size());
        for (std::size_t i = 0; i < mono.size(); ++i) {
            // The mean rather than the sum: equal channels at 0.4 stay at 0.4 and do not double.
            mono[i] = 0.5f * (left[i] + right[i]);
        }
        return Clip(std::move(mono), NoteSynth::SAMPLE_RATE);
    }

private:
    // Borrowed: the caller's synth must outlive this object.
    fluid_synth_t* synth;
    std::vector<float> left;
    std::vector<float> right;
    std::size_t done = 0;
};

} // namespace

void NoteSynth::SettingsDeleter::operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }

void NoteSynth::SynthDeleter::operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }

NoteSynth::NoteSynth(std::filesystem::path soundFont) : soundFont(std::move(soundFont))
{
    // fluidsynth reports through its own log; a failed load is reported by us instead.
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
        // The log functions are shared by the whole process, so this also silences other
        // fluidsynth users in it.
        fluid_set_log_function(level, nullptr, nullptr);
    }
    settings.reset(new_fluid_settings());
    if (!settings) {
        throw std::runtime_error("cannot create fluidsynth settings");
    }
    // These must be set before a synth is made from the settings, as it takes the sample rate on
    // creation. Frame counts here assume the same rate.
    fluid_settings_setnum(settings.get(), "synth.sample-rate", SAMPLE_RATE);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 0);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    // Needs the settings above. A soundfont that cannot be loaded, or one without program 0 in
    // bank 0, already fails here rather than at the first render.
    keeper = NewSynth(0);
}

NoteSynth::SynthPtr NoteSynth::NewSynth(int program) const
{
    SynthPtr synth(new_fluid_synth(settings.get()));
    if (!synth || fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED) {
        throw std::runtime_error("cannot load soundfont " + soundFont.string());
    }
    const int sfontId = fluid_sfont_get_id(fluid_synth_get_sfont(synth.get(), 0));
    // Selecting by soundfont id, bank and program reports a missing preset as a failure, which
    // becomes an exception instead of a silent clip.
    if (fluid_synth_program_select(synth.get(), 0, sfontId, 0, program) == FLUID_FAILED) {
        throw std::runtime_error("soundfont has no bank 0 program " + std::to_string(program));
    }
    fluid_synth_set_interp_method(synth.get(), -1, FLUID_INTERP_HIGHEST);
    return synth;
}

Clip NoteSynth::Render(int program, std::span<const NoteEvent> notes, double seconds) const
{
    const SynthPtr synth = NewSynth(program);
    std::vector<MidiEvent> events;
    for (const NoteEvent& note : notes) {
        events.push_back({FrameAt(note.start), true, note.key, note.velocity});
        // The end is computed from the sum, so a note that starts where another stops gets the
        // same frame when the times agree.
        events.push_back({FrameAt(note.start + note.length), false, note.key, 0});
    }
    // Stable, so events on one frame keep the order they were added in. When a key is struck again
    // just as its earlier note ends, that earlier note must come first in `notes`; otherwise its
    // end would release the new one. A note of no length still starts before it stops.
    std::stable_sort(events.begin(), events.end(),
                     [](const MidiEvent& a, const MidiEvent& b) { return a.frame < b.frame; });

    MonoRender render(synth.get(), FrameAt(seconds));
    for (const MidiEvent& e : events) {
        // Sound up to the event has to be rendered before the synth's state changes, or the change
        // would be heard too early.
        render.To(e.frame);
        if (e.on) {
            fluid_synth_noteon(synth.get(), 0, e.key, e.velocity);
        } else {
            fluid_synth_noteoff(synth.get(), 0, e.key);
        }
    }
    return render.Finish();
}

std::vector<HeldNote> NoteSynth::RenderHeld(int program, std::span<const int> keys, int velocity, double seconds) const
{
    // Each key sounds twice, the second time with its loops starting a little later: the two come out
    // identical up to the first wrap round a loop and differ from there on.
    constexpr float LOOP_START_SHIFT = 32.0f;
    constexpr int MIDI_CHANNELS_STEP = 16;
    const int channels = 2 * static_cast<int>(keys.size());
    // Declared before the synth so that it is destroyed after it; a synth must not outlive its
    // settings.
    const std::unique_ptr<fluid_settings_t, SettingsDeleter> wide(new_fluid_settings());
    fluid_settings_setnum(wide.get(), "synth.sample-rate", SAMPLE_RATE);
    fluid_settings_setint(wide.get(), "synth.reverb.active", 0);
    fluid_settings_setint(wide.get(), "synth.chorus.active", 0);
    fluid_settings_setint(wide.get(), "synth.cpu-cores", 1);
    // Rounded up to a multiple of 16: 49 keys need 98 channels and get 112.
    fluid_settings_setint(wide.get(), "synth.midi-channels",
                          (channels + MIDI_CHANNELS_STEP - 1) / MIDI_CHANNELS_STEP * MIDI_CHANNELS_STEP);
    // One stereo output per channel keeps the notes apart, so one pass renders them all and each
    // can still be read alone.
    fluid_settings_setint(wide.get(), "synth.audio-channels", channels);
    fluid_settings_setint(wide.get(), "synth.audio-groups", channels);
    // Room for several voices per note, since a preset may layer samples; with too few, fluidsynth
    // would cut off sounding notes.
    fluid_settings_setint(wide.get(), "synth.polyphony", 8 * channels);
    SynthPtr synth(new_fluid_synth(wide.get()));
    if (!synth || fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED) {
        throw std::runtime_error("cannot load soundfont " + soundFont.string());
    }
    const int sfontId = fluid_sfont_get_id(fluid_synth_get_sfont(synth.get(), 0));
    for (int c = 0; c < channels; ++c) {
        if (fluid_synth_program_select(synth.get(), c, sfontId, 0, program) == FLUID_FAILED) {
            throw std::runtime_error("soundfont has no bank 0 program " + std::to_string(program));
        }
        // Set before the note starts so the voice begins with it. Even channels play the key as it
        // is, odd ones the shifted twin: channel 5 is the twin of the key at index 2.
        fluid_synth_set_gen(synth.get(), c, GEN_STARTLOOPADDROFS, c % 2 ? LOOP_START_SHIFT : 0.0f);
        fluid_synth_noteon(synth.get(), c, keys[static_cast<std::size_t>(c / 2)], velocity);
    }
    fluid_synth_set_interp_method(synth.get(), -1, FLUID_INTERP_HIGHEST);

    const std::size_t total = FrameAt(seconds);
    constexpr std::size_t block = 4096;
    // A left and a right buffer for each channel, reused for each block.
    std::vector<std::vector<float>> out(2 * static_cast<std::size_t>(channels), std::vector<float>(block));
    std::vector<float*> buffers;
    for (auto& o : out) {
        buffers.push_back(o.data());
    }
    std::vector<std::vector<float>> mono(keys.size(), std::vector<float>(total));
    std::vector<std::optional<std::size_t>> differs(keys.size());
    for (std::size_t done = 0; done < total; done += block) {
        const std::size_t frames = std::min(block, total - done);
        for (auto& o : out) {
            // fluid_synth_process adds to what the buffers hold, so the last block's sound has to
            // go first.
            std::fill(o.begin(), o.end(), 0.0f);
        }
        fluid_synth_process(synth.get(), static_cast<int>(frames), 0, nullptr, static_cast<int>(buffers.size()),
                            buffers.data());
        for (std::size_t k = 0; k < keys.size(); ++k) {
            // Key k owns channels 2k and 2k + 1, hence four buffers in a row: key 3 has 12 to 15.
            const auto& left = out[4 * k];
            const auto& right = out[4 * k + 1];
            const auto& shiftedLeft = out[4 * k + 2];
            const auto& shiftedRight = out[4 * k + 3];
            for (std::size_t i = 0; i < frames; ++i) {
                mono[k][done + i] = 0.5f * (left[i] + right[i]);
                // Exact comparison on purpose: a tolerance would report the loop late. Only the
                // first difference is kept.
                if (!differs[k] && (left[i] != shiftedLeft[i] || right[i] != shiftedRight[i])) {
                    differs[k] = done + i;
                }
            }
        }
    }
    std::vector<HeldNote> notes;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        // Stays empty when the twins never differed, which tells the caller that the recording
        // lasted throughout. Otherwise it counts from the start of this untrimmed clip.
        std::optional<double> loopsFrom;
        if (differs[k]) {
            loopsFrom = static_cast<double>(*differs[k]) / SAMPLE_RATE;
        }
        notes.push_back({Clip(std::move(mono[k]), SAMPLE_RATE), loopsFrom});
    }
    return notes;
}

} // namespace Quorvel::Tools
