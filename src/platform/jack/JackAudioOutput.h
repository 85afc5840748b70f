#pragma once

#include "platform/audio/AudioOutput.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Platform {

class AudioRenderer;

/// Audio layer: device, for a studio: the mixed sound as the output ports "left" and "right" of a JACK
/// client of our own, mixed in the server's process callback, and, when asked, a MIDI output port "out"
/// whose messages the same callback writes at the very frame of the sound they go with, so that sound
/// and MIDI share the server's clock to the frame whatever the main thread is doing. The callback never
/// locks, allocates or logs; MIDI reaches it through a lock-free queue.
class JackAudioOutput final : public AudioOutput {
public:
    /// Whether this build speaks JACK at all.
    static bool Available();
    /// Connects to the running JACK server as `clientName`, with a MIDI output port when `midiOut`,
    /// connects the sound to the system's playback ports and attaches the output to the running
    /// engine's audio. False with the reason logged as a warning when there is no server or it does not
    /// run at the renderer's rate.
    static bool Attach(const std::string& clientName, bool midiOut);
    /// The attached output of the running engine's audio, if it is this one.
    static JackAudioOutput* Attached();

    ~JackAudioOutput() override;
    JackAudioOutput(const JackAudioOutput&) = delete;
    JackAudioOutput& operator=(const JackAudioOutput&) = delete;

    void EndOfFrame(double) override { }
    bool MixesOnItsOwnThread() const override { return true; }

    bool HasMidiOut() const;
    /// Main thread: sends a channel message (1 to 3 bytes) at output frame `frame` of the renderer's
    /// clock, or at the first frame of the next period once that has passed. False when the queue is
    /// full or there is no MIDI port.
    bool SendMidi(std::span<const std::uint8_t> bytes, std::int64_t frame);

    struct Impl;
    /// Made by Attach only: nothing outside can build an Impl.
    explicit JackAudioOutput(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace Platform
