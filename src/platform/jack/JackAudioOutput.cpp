/*
 * Plays the renderer's sound through a JACK client and sends MIDI on the same clock. Attach opens
 * the client, checks the rate, registers the ports, detaches the current output, starts the
 * callback and hands the finished object to Audio. From then on the server's thread calls Process,
 * which renders a period and then writes the MIDI messages due in it. SendMidi only puts messages
 * in a queue that the callback empties. Without QUORVEL_HAS_JACK the same interface is built from
 * stubs that report failure.
 */
#include "platform/jack/JackAudioOutput.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioRenderer.h"
#include "platform/audio/SpscQueue.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <vector>

#ifdef QUORVEL_HAS_JACK
#include <jack/jack.h>
#include <jack/midiport.h>
#endif

namespace Platform {

#ifdef QUORVEL_HAS_JACK

namespace {
// The renderer mixes a server period in pieces of at most this many frames, so no period size
// the server picks later needs memory the callback would have to find.
constexpr int kPieceFrames = 1024;
constexpr std::size_t kMidiQueueSize = 4096;
// Messages handed over ahead of their frame wait in the callback, in time order.
constexpr std::size_t kMidiWaitingSize = 1024;
} // namespace

// The state shared with the callback. Once the client is active, the renderer calls,
// `interleaved`, `waiting` and `waitingCount` belong to the process callback; SendMidi touches
// just the queue and reads the port pointer.
struct JackAudioOutput::Impl {
    // `frame` is on the renderer's clock, not an offset into a period; `size` says how many of the
    // three bytes count.
    struct TimedMidi {
        std::int64_t frame = 0;
        std::array<std::uint8_t, 3> bytes{};
        std::uint8_t size = 0;
    };

    explicit Impl(AudioRenderer& r) : renderer(r) { }
    ~Impl()
    {
        // Null when the server could not be reached. Deactivating comes before the members go,
        // since the callback uses them through a raw pointer.
        if (client) {
            // Returns once the process callback has finished for good.
            jack_deactivate(client);
            jack_client_close(client);
        }
    }
    // JACK holds this object's address as the callback's argument, and the destructor closes the
    // client, so a copy would close it twice.
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    static int Process(jack_nframes_t frames, void* user)
    {
        auto& self = *static_cast<Impl*>(user);
        // Read before rendering, so that it is the clock value of this period's first frame, from
        // which WriteMidi works out its offsets.
        const std::int64_t start = self.renderer.FramesRendered();
        auto* left = static_cast<float*>(jack_port_get_buffer(self.ports[0], frames));
        auto* right = static_cast<float*>(jack_port_get_buffer(self.ports[1], frames));
        for (jack_nframes_t done = 0; done < frames;) {
            // A period of 2500 frames is rendered as 1024, 1024 and 452, so a piece always fits
            // `interleaved`.
            const int piece = static_cast<int>(std::min<jack_nframes_t>(frames - done, kPieceFrames));
            self.renderer.Render(self.interleaved.data(), piece);
            for (int i = 0; i < piece; ++i) {
                // The renderer's samples alternate left and right, while JACK wants one buffer per
                // port.
                left[done + static_cast<jack_nframes_t>(i)] = self.interleaved[static_cast<std::size_t>(2 * i)];
                right[done + static_cast<jack_nframes_t>(i)] = self.interleaved[static_cast<std::size_t>(2 * i + 1)];
            }
            done += static_cast<jack_nframes_t>(piece);
        }
        if (self.midiPort) {
            self.WriteMidi(start, frames);
        }
        return 0;
    }

    void WriteMidi(std::int64_t start, jack_nframes_t frames)
    {
        void* buffer = jack_port_get_buffer(midiPort, frames);
        // A JACK MIDI buffer has to be cleared in every period before events are written, even
        // when none are due.
        jack_midi_clear_buffer(buffer);
        // Kept in time order, a message after those of its own frame: a note off goes before the note
        // on that replaces it, a parameter's messages in their order.
        TimedMidi message;
        // Room is checked before popping; the other way round a popped message would be lost when
        // the list is full. What does not fit stays in the queue for a later period.
        while (waitingCount < waiting.size() && midi.Pop(message)) {
            std::size_t at = waitingCount;
            // Strictly greater, so equal frames keep their order of sending. With 100, 200, 200
            // waiting, a new 200 goes last and a new 150 moves both 200s up.
            while (at > 0 && waiting[at - 1].frame > message.frame) {
                waiting[at] = waiting[at - 1];
                --at;
            }
            waiting[at] = message;
            ++waitingCount;
        }
        const std::int64_t end = start + static_cast<std::int64_t>(frames);
        std::size_t sent = 0;
        for (; sent < waitingCount && waiting[sent].frame < end; ++sent) {
            // With start 48000 and 256 frames, a message for 48100 gets offset 100, a late one for
            // 47990 gets 0, and one for 48256 waits for the next period. The sorted list also
            // gives JACK the non-decreasing offsets it requires.
            const auto offset = static_cast<jack_nframes_t>(std::max<std::int64_t>(0, waiting[sent].frame - start));
            jack_midi_event_write(buffer, offset, waiting[sent].bytes.data(), waiting[sent].size);
        }
        // Moves the unsent messages to the front. The ranges may overlap, which std::copy allows
        // because the target starts before the source.
        std::copy(waiting.begin() + static_cast<std::ptrdiff_t>(sent),
                  waiting.begin() + static_cast<std::ptrdiff_t>(waitingCount), waiting.begin());
        waitingCount -= sent;
    }

    // Not owned: the renderer must outlive the client's callback.
    AudioRenderer& renderer;
    jack_client_t* client = nullptr;
    std::array<jack_port_t*, 2> ports{};
    // Stays null when no MIDI port was asked for; Process and SendMidi both test it.
    jack_port_t* midiPort = nullptr;
    // Allocated at construction, like `waiting`, so that the callback never has to.
    std::vector<float> interleaved = std::vector<float>(static_cast<std::size_t>(2 * kPieceFrames));
    SpscQueue<TimedMidi> midi{kMidiQueueSize};
    std::vector<TimedMidi> waiting = std::vector<TimedMidi>(kMidiWaitingSize);
    // Just the first `waitingCount` entries of `waiting` are live; the vector itself keeps its
    // full size.
    std::size_t waitingCount = 0;
};

bool JackAudioOutput::Available() { return true; }

bool JackAudioOutput::Attach(const std::string& clientName, bool midiOut)
{
    auto& audio = Audio::Get();
    // Owns the client from here on, so every early return below closes it through ~Impl.
    auto impl = std::make_unique<Impl>(audio.Engine().Renderer());
    jack_status_t status{};
    // JackNoStartServer makes this fail when no server is running instead of launching one.
    impl->client = jack_client_open(clientName.c_str(), JackNoStartServer, &status);
    if (!impl->client) {
        Log::Warning("Audio: no JACK server to play through (status " + std::to_string(status) + ")");
        return false;
    }
    // The server may change the requested name to keep it unique, so the logs use the name it
    // gave.
    const std::string name = jack_get_client_name(impl->client);
    const auto rate = jack_get_sample_rate(impl->client);
    // Nothing here resamples, so at another rate the sound would play at the wrong speed and
    // pitch.
    if (rate != static_cast<jack_nframes_t>(AudioRenderer::kSampleRate)) {
        Log::Warning("Audio: the JACK server runs at " + std::to_string(rate) + " Hz, the app's sound at " +
                     std::to_string(AudioRenderer::kSampleRate) + " Hz");
        return false;
    }
    const std::array<const char*, 2> names{"left", "right"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        impl->ports[i] = jack_port_register(impl->client, names[i], JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        if (!impl->ports[i]) {
            Log::Warning("Audio: JACK gave no port \"" + name + ":" + names[i] + "\"");
            return false;
        }
    }
    if (midiOut) {
        impl->midiPort = jack_port_register(impl->client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        if (!impl->midiPort) {
            Log::Warning("Audio: JACK gave no port \"" + name + ":out\"");
            return false;
        }
    }
    // The silent mixer and the server must never both drive the renderer.
    audio.Detach();
    // Has to be set before activation. The pointer stays valid after the std::move below, which
    // passes on ownership but leaves the Impl where it is.
    jack_set_process_callback(impl->client, &Impl::Process, impl.get());
    if (jack_activate(impl->client) != 0) {
        Log::Warning("Audio: the JACK client \"" + name + "\" did not start");
        return false;
    }
    // Ports can be connected only once the client is active. Physical inputs are the playback side
    // as JACK sees it; the list is null when there are none.
    if (const char** playback =
            jack_get_ports(impl->client, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsPhysical | JackPortIsInput)) {
        // Pairs left with the first playback port and right with the second. The list ends in a
        // null, so with a single port just left is connected.
        for (std::size_t i = 0; i < impl->ports.size() && playback[i]; ++i) {
            jack_connect(impl->client, jack_port_name(impl->ports[i]), playback[i]);
        }
        jack_free(playback);
    }
    Log::Info("Audio: JACK ports \"" + name + ":left\" and \"right\", " + std::to_string(rate) + " Hz, " +
              std::to_string(jack_get_buffer_size(impl->client)) + " frames per period");
    audio.Attach(std::make_unique<JackAudioOutput>(std::move(impl)));
    return true;
}

bool JackAudioOutput::HasMidiOut() const { return impl_->midiPort != nullptr; }

// True means queued, not yet played: the callback sends the message in the period that holds its
// frame.
bool JackAudioOutput::SendMidi(std::span<const std::uint8_t> bytes, std::int64_t frame)
{
    if (!impl_->midiPort || bytes.empty() || bytes.size() > 3) {
        return false;
    }
    Impl::TimedMidi message;
    message.frame = frame;
    message.size = static_cast<std::uint8_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), message.bytes.begin());
    return impl_->midi.PushAndPublish(message);
}

#else

// Empty, but it must be a complete type for the unique_ptr in the class to be destroyed.
struct JackAudioOutput::Impl { };

bool JackAudioOutput::Available() { return false; }

bool JackAudioOutput::Attach(const std::string& /*clientName*/, bool /*midiOut*/)
{
    Log::Warning("Audio: this build has no JACK");
    return false;
}

bool JackAudioOutput::HasMidiOut() const { return false; }

bool JackAudioOutput::SendMidi(std::span<const std::uint8_t> /*bytes*/, std::int64_t /*frame*/) { return false; }

#endif

// Null when there is no output or when the current one is of another kind.
JackAudioOutput* JackAudioOutput::Attached()
{
    auto& audio = Audio::Get();
    return audio.HasOutput() ? dynamic_cast<JackAudioOutput*>(&audio.Output()) : nullptr;
}

JackAudioOutput::JackAudioOutput(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { }

// Defined here because the header only declares Impl, and unique_ptr needs the full type to delete
// it.
JackAudioOutput::~JackAudioOutput() = default;

} // namespace Platform
