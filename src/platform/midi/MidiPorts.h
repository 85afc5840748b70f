#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace Platform {

/// One MIDI output port and one input port of the system's MIDI (a JACK server or the ALSA sequencer),
/// under a client name of our own, that other programs connect to. Bytes only: what they mean is the
/// caller's. The library's input thread only queues what arrives (a lock-free queue, no allocation);
/// Send and Receive belong to the main thread.
class MidiPorts {
public:
    enum class System { Auto, Jack, Alsa };

    /// One channel message (sysex and system real-time messages are left out).
    struct Message {
        std::array<std::uint8_t, 3> bytes{};
        std::uint8_t size = 0;
    };

    /// Whether this build has MIDI ports at all.
    static bool Available();
    /// Opens both ports; Auto takes a running JACK server, else the ALSA sequencer. nullptr with the
    /// reason in `error` when the system has neither (or this build has no MIDI). `arrived` runs on the
    /// library's input thread after each message is queued (to wake a resting main loop). Without
    /// `output` only the input port opens (the output is another client's) and Send does nothing.
    static std::unique_ptr<MidiPorts> Open(System system, const std::string& clientName, std::string& error,
                                           std::function<void()> arrived = {}, bool output = true);

    /// The input port's client: `clientName` + " in" (its port "in"); the output is `clientName`'s port "out".
    static std::string InputClientName(const std::string& clientName);

    ~MidiPorts();
    MidiPorts(const MidiPorts&) = delete;
    MidiPorts& operator=(const MidiPorts&) = delete;

    /// "JACK" or "ALSA".
    const std::string& SystemName() const { return systemName_; }
    /// Sends one message through the output port now.
    void Send(std::span<const std::uint8_t> bytes);
    /// The oldest message that came in and has not been taken; false when there is none.
    bool Receive(Message& message);
    /// Messages that came in while the queue was full, lost.
    std::uint64_t Dropped() const;

    struct Impl;

private:
    explicit MidiPorts(std::unique_ptr<Impl> impl, std::string systemName);

    std::unique_ptr<Impl> impl_;
    std::string systemName_;
};

} // namespace Platform
