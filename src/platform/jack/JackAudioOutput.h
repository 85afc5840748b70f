#pragma once

#include "platform/audio/AudioOutput.h"

#include <memory>
#include <string>

namespace Platform {

class AudioRenderer;

/// Audio layer: device, for a studio: the mixed sound as two output ports of a JACK client of our own
/// ("NAME audio:left" and "right"), mixed in the server's process callback, so that the app's sound and
/// its JACK MIDI share the server's clock and buffers. The callback never locks, allocates or logs.
class JackAudioOutput final : public AudioOutput {
public:
    /// Whether this build speaks JACK at all.
    static bool Available();
    /// Connects to the running JACK server as `clientName` + " audio", connects the ports to the
    /// system's playback ports and attaches the output to the running engine's audio. False with the
    /// reason logged as a warning when there is no server or it does not run at the renderer's rate.
    static bool Attach(const std::string& clientName);

    ~JackAudioOutput() override;
    JackAudioOutput(const JackAudioOutput&) = delete;
    JackAudioOutput& operator=(const JackAudioOutput&) = delete;

    void EndOfFrame(double) override { }
    bool MixesOnItsOwnThread() const override { return true; }

    struct Impl;

private:
    explicit JackAudioOutput(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

} // namespace Platform
