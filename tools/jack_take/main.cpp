// quorvel_jack_take: a JACK client of the tests' own that keeps what reaches its ports on the server's
// frame clock: an audio input ("audio") and a MIDI input ("midi"), both stamped with the frame each sample
// or event falls on, so that a note's MIDI and its sound are compared on one clock. It runs until
// SIGTERM or SIGINT (or its length is full), then writes DIR/audio.f32 (mono float samples, the first at
// frame `first_frame`), DIR/midi.txt ("FRAME HEX HEX HEX" a line) and DIR/info.txt.
//
//   quorvel_jack_take NAME SECONDS DIR
#include <jack/jack.h>
#include <jack/midiport.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

std::atomic<bool> stopRequested{false};

void OnSignal(int) { stopRequested = true; }

struct MidiEvent {
    std::uint32_t frame = 0;
    std::uint8_t size = 0;
    std::uint8_t bytes[3]{};
};

// Filled by the process callback only; read once the client is deactivated.
struct Take {
    jack_client_t* client = nullptr;
    jack_port_t* audioPort = nullptr;
    jack_port_t* midiPort = nullptr;
    std::vector<float> samples;
    std::vector<MidiEvent> events;
    std::size_t eventCount = 0;
    std::uint32_t firstFrame = 0;
    bool started = false;
    std::atomic<bool> full{false};
    std::atomic<std::uint64_t> cycles{0};
};

int Process(jack_nframes_t frames, void* user)
{
    auto& take = *static_cast<Take*>(user);
    const jack_nframes_t cycleStart = jack_last_frame_time(take.client);
    if (!take.started) {
        take.started = true;
        take.firstFrame = cycleStart;
    }
    const std::uint32_t offset = cycleStart - take.firstFrame;
    const auto* audio = static_cast<const float*>(jack_port_get_buffer(take.audioPort, frames));
    if (offset + frames > take.samples.size()) {
        take.full = true;
        return 0;
    }
    for (jack_nframes_t i = 0; i < frames; ++i) {
        take.samples[offset + i] = audio[i];
    }
    void* midi = jack_port_get_buffer(take.midiPort, frames);
    const jack_nframes_t count = jack_midi_get_event_count(midi);
    for (jack_nframes_t i = 0; i < count && take.eventCount < take.events.size(); ++i) {
        jack_midi_event_t event;
        if (jack_midi_event_get(&event, midi, i) != 0 || event.size == 0 || event.size > 3) {
            continue;
        }
        MidiEvent& kept = take.events[take.eventCount++];
        kept.frame = cycleStart + event.time;
        kept.size = static_cast<std::uint8_t>(event.size);
        std::copy_n(event.buffer, kept.size, std::begin(kept.bytes));
    }
    take.cycles.fetch_add(1, std::memory_order_relaxed);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: quorvel_jack_take NAME SECONDS DIR\n");
        return 2;
    }
    const std::string name = argv[1];
    const double seconds = std::stod(argv[2]);
    const std::string dir = argv[3];

    Take take;
    jack_status_t status{};
    take.client = jack_client_open(name.c_str(), JackNoStartServer, &status);
    if (!take.client) {
        std::fprintf(stderr, "quorvel_jack_take: no JACK server (status %d)\n", static_cast<int>(status));
        return 1;
    }
    const jack_nframes_t rate = jack_get_sample_rate(take.client);
    take.samples.assign(static_cast<std::size_t>(seconds * rate), 0.0f);
    take.events.resize(65536);
    take.audioPort = jack_port_register(take.client, "audio", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    take.midiPort = jack_port_register(take.client, "midi", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    if (!take.audioPort || !take.midiPort) {
        std::fprintf(stderr, "quorvel_jack_take: no ports\n");
        return 1;
    }
    std::signal(SIGTERM, &OnSignal);
    std::signal(SIGINT, &OnSignal);
    jack_set_process_callback(take.client, &Process, &take);
    if (jack_activate(take.client) != 0) {
        std::fprintf(stderr, "quorvel_jack_take: the client did not start\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    while (!stopRequested && !take.full) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const jack_nframes_t period = jack_get_buffer_size(take.client);
    jack_deactivate(take.client);

    std::ofstream(dir + "/audio.f32", std::ios::binary)
        .write(reinterpret_cast<const char*>(take.samples.data()),
               static_cast<std::streamsize>(take.samples.size() * sizeof(float)));
    std::ofstream midi(dir + "/midi.txt");
    for (std::size_t i = 0; i < take.eventCount; ++i) {
        const MidiEvent& e = take.events[i];
        midi << e.frame;
        for (int b = 0; b < e.size; ++b) {
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02x", e.bytes[b]);
            midi << hex;
        }
        midi << "\n";
    }
    std::ofstream(dir + "/info.txt") << "rate " << rate << "\nperiod " << period << "\nfirst_frame " << take.firstFrame
                                     << "\ncycles " << take.cycles.load() << "\nfull " << (take.full ? 1 : 0) << "\n";
    jack_client_close(take.client);
    return 0;
}
