#include "platform/jack/JackAudioOutput.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioRenderer.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <vector>

#ifdef QUORVEL_HAS_JACK
#include <jack/jack.h>
#endif

namespace Platform {

#ifdef QUORVEL_HAS_JACK

namespace {
// The renderer mixes a server period in pieces of at most this many frames, so no period size
// the server picks later needs memory the callback would have to find.
constexpr int kPieceFrames = 1024;
} // namespace

struct JackAudioOutput::Impl {
    explicit Impl(AudioRenderer& r) : renderer(r) { }
    ~Impl()
    {
        if (client) {
            // Returns once the process callback has finished for good.
            jack_deactivate(client);
            jack_client_close(client);
        }
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    static int Process(jack_nframes_t frames, void* user)
    {
        auto& self = *static_cast<Impl*>(user);
        auto* left = static_cast<float*>(jack_port_get_buffer(self.ports[0], frames));
        auto* right = static_cast<float*>(jack_port_get_buffer(self.ports[1], frames));
        for (jack_nframes_t done = 0; done < frames;) {
            const int piece = static_cast<int>(std::min<jack_nframes_t>(frames - done, kPieceFrames));
            self.renderer.Render(self.interleaved.data(), piece);
            for (int i = 0; i < piece; ++i) {
                left[done + static_cast<jack_nframes_t>(i)] = self.interleaved[static_cast<std::size_t>(2 * i)];
                right[done + static_cast<jack_nframes_t>(i)] = self.interleaved[static_cast<std::size_t>(2 * i + 1)];
            }
            done += static_cast<jack_nframes_t>(piece);
        }
        return 0;
    }

    AudioRenderer& renderer;
    jack_client_t* client = nullptr;
    std::array<jack_port_t*, 2> ports{};
    std::vector<float> interleaved = std::vector<float>(static_cast<std::size_t>(2 * kPieceFrames));
};

bool JackAudioOutput::Available() { return true; }

bool JackAudioOutput::Attach(const std::string& clientName)
{
    auto& audio = Audio::Get();
    auto impl = std::make_unique<Impl>(audio.Engine().Renderer());
    const std::string name = clientName + " audio";
    jack_status_t status{};
    impl->client = jack_client_open(name.c_str(), JackNoStartServer, &status);
    if (!impl->client) {
        Log::Warning("Audio: no JACK server to play through (status " + std::to_string(status) + ")");
        return false;
    }
    const auto rate = jack_get_sample_rate(impl->client);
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
    // The silent mixer and the server must never both drive the renderer.
    audio.Detach();
    jack_set_process_callback(impl->client, &Impl::Process, impl.get());
    if (jack_activate(impl->client) != 0) {
        Log::Warning("Audio: the JACK client \"" + name + "\" did not start");
        return false;
    }
    if (const char** playback =
            jack_get_ports(impl->client, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsPhysical | JackPortIsInput)) {
        for (std::size_t i = 0; i < impl->ports.size() && playback[i]; ++i) {
            jack_connect(impl->client, jack_port_name(impl->ports[i]), playback[i]);
        }
        jack_free(playback);
    }
    Log::Info("Audio: JACK ports \"" + name + ":left\" and \"right\", " + std::to_string(rate) + " Hz, " +
              std::to_string(jack_get_buffer_size(impl->client)) + " frames per period");
    audio.Attach(std::unique_ptr<JackAudioOutput>(new JackAudioOutput(std::move(impl))));
    return true;
}

#else

struct JackAudioOutput::Impl { };

bool JackAudioOutput::Available() { return false; }

bool JackAudioOutput::Attach(const std::string& /*clientName*/)
{
    Log::Warning("Audio: this build has no JACK");
    return false;
}

#endif

JackAudioOutput::JackAudioOutput(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { }

JackAudioOutput::~JackAudioOutput() = default;

} // namespace Platform
