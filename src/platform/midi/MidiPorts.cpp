#include "platform/midi/MidiPorts.h"

#include "platform/audio/SpscQueue.h"

#include <atomic>
#include <vector>

#ifdef QUORVEL_HAS_MIDI
#include <fcntl.h>
#include <rtmidi/RtMidi.h>
#include <unistd.h>
#endif

namespace Platform {

#ifdef QUORVEL_HAS_MIDI

namespace {
constexpr std::size_t kInputQueueSize = 1024;
}

struct MidiPorts::Impl {
    std::unique_ptr<RtMidiOut> out;
    std::unique_ptr<RtMidiIn> in;
    SpscQueue<Message> incoming{kInputQueueSize};
    std::atomic<std::uint64_t> dropped{0};
    std::function<void()> arrived;
    // A warning the library gave while opening (its way of saying that no server answered).
    std::string warning;
};

namespace {

// The sound servers' client libraries print their own lines to stderr when no server answers; a start
// that finds no MIDI says so in one log line instead. Only the main thread runs while ports open.
class QuietStderr {
public:
    QuietStderr() : saved_(dup(STDERR_FILENO))
    {
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) {
            dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            close(null);
        }
    }
    ~QuietStderr()
    {
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

void OnWarning(RtMidiError::Type type, const std::string& text, void* user)
{
    if (type != RtMidiError::DEBUG_WARNING) {
        static_cast<MidiPorts::Impl*>(user)->warning = text;
    }
}

// The library's input thread: queue and return, nothing more.
void OnIncoming(double /*deltaSeconds*/, std::vector<unsigned char>* bytes, void* user)
{
    auto& impl = *static_cast<MidiPorts::Impl*>(user);
    if (!bytes || bytes->empty() || bytes->size() > 3 || (*bytes)[0] < 0x80) {
        return;
    }
    MidiPorts::Message message;
    message.size = static_cast<std::uint8_t>(bytes->size());
    for (std::size_t i = 0; i < bytes->size(); ++i) {
        message.bytes[i] = (*bytes)[i];
    }
    if (!impl.incoming.PushAndPublish(message)) {
        impl.dropped.fetch_add(1, std::memory_order_relaxed);
    }
    if (impl.arrived) {
        impl.arrived();
    }
}

std::unique_ptr<MidiPorts::Impl> OpenWith(RtMidi::Api api, const std::string& clientName, std::string& error,
                                          const std::function<void()>& arrived, bool output)
{
    auto impl = std::make_unique<MidiPorts::Impl>();
    // Set before the input thread starts, and never changed while it runs.
    impl->arrived = arrived;
    const QuietStderr quiet;
    try {
        if (output) {
            impl->out = std::make_unique<RtMidiOut>(api, clientName);
            impl->out->setErrorCallback(&OnWarning, impl.get());
            // Counting the ports connects the client to the server, or warns that there is none.
            impl->out->getPortCount();
            if (!impl->warning.empty()) {
                error = impl->warning;
                return nullptr;
            }
            impl->out->openVirtualPort("out");
        }
        // Each port of the library is a client of its own; the input's name says which it is, where the
        // server would otherwise number a second client of the same name.
        impl->in = std::make_unique<RtMidiIn>(api, MidiPorts::InputClientName(clientName));
        impl->in->setErrorCallback(&OnWarning, impl.get());
        if (!output) {
            impl->in->getPortCount();
            if (!impl->warning.empty()) {
                error = impl->warning;
                return nullptr;
            }
        }
        impl->in->ignoreTypes(true, true, true);
        impl->in->setCallback(&OnIncoming, impl.get());
        impl->in->openVirtualPort("in");
    } catch (const RtMidiError& e) {
        error = e.getMessage();
        return nullptr;
    }
    if (!impl->warning.empty()) {
        error = impl->warning;
        return nullptr;
    }
    return impl;
}

} // namespace

bool MidiPorts::Available() { return true; }

std::unique_ptr<MidiPorts> MidiPorts::Open(System system, const std::string& clientName, std::string& error,
                                           std::function<void()> arrived, bool output)
{
    if (system != System::Alsa) {
        std::string jackError;
        if (auto impl = OpenWith(RtMidi::UNIX_JACK, clientName, jackError, arrived, output)) {
            return std::unique_ptr<MidiPorts>(new MidiPorts(std::move(impl), "JACK"));
        }
        if (system == System::Jack) {
            error = "no JACK server: " + jackError;
            return nullptr;
        }
    }
    std::string alsaError;
    if (auto impl = OpenWith(RtMidi::LINUX_ALSA, clientName, alsaError, arrived, output)) {
        return std::unique_ptr<MidiPorts>(new MidiPorts(std::move(impl), "ALSA"));
    }
    error = system == System::Alsa ? "no ALSA sequencer: " + alsaError : "no JACK server and no ALSA sequencer";
    return nullptr;
}

void MidiPorts::Send(std::span<const std::uint8_t> bytes)
{
    if (impl_->out && !bytes.empty()) {
        impl_->out->sendMessage(bytes.data(), bytes.size());
    }
}

std::uint64_t MidiPorts::Dropped() const { return impl_->dropped.load(std::memory_order_relaxed); }

MidiPorts::~MidiPorts()
{
    // The input thread stops before the queue it writes to goes.
    if (impl_ && impl_->in) {
        impl_->in->cancelCallback();
        impl_->in->closePort();
    }
}

#else

struct MidiPorts::Impl {
    SpscQueue<Message> incoming{1};
};

bool MidiPorts::Available() { return false; }

std::unique_ptr<MidiPorts> MidiPorts::Open(System /*system*/, const std::string& /*clientName*/, std::string& error,
                                           std::function<void()> /*arrived*/, bool /*output*/)
{
    error = "this build has no MIDI";
    return nullptr;
}

void MidiPorts::Send(std::span<const std::uint8_t> /*bytes*/) { }

std::uint64_t MidiPorts::Dropped() const { return 0; }

MidiPorts::~MidiPorts() = default;

#endif

MidiPorts::MidiPorts(std::unique_ptr<Impl> impl, std::string systemName)
    : impl_(std::move(impl)),
      systemName_(std::move(systemName))
{ }

std::string MidiPorts::InputClientName(const std::string& clientName) { return clientName + " in"; }

bool MidiPorts::Receive(Message& message) { return impl_->incoming.Pop(message); }

} // namespace Platform
