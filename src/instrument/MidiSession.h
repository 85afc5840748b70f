#pragma once

#include "audio/GuitarNote.h"
#include "instrument/MidiPlaying.h"
#include "instrument/NoteMessages.h"
#include "platform/core/Connection.h"
#include "platform/core/Engine.h"
#include "platform/midi/MidiPorts.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Quorvel::Instrument {

/// The app's MIDI ports: every note the guitar sounds leaves through the output port as NoteMessages
/// gives it (a channel per string), each message sent in the first frame at or after its time on the
/// audio clock; what comes in through the input port is played each frame (MidiPlaying). One for the
/// engine's run; main thread only.
class MidiSession : public Platform::Service {
public:
    static MidiSession& Get() { return Platform::Engine::Get().GetService<MidiSession>(); }
    ~MidiSession() override;

    /// Opens the ports for `mode` (auto, jack, alsa or none; empty: auto in a window, none headless)
    /// and says in one log line what came of it. false when no ports are open.
    bool Open(const std::string& mode, bool headless, const std::string& clientName);
    bool IsOpen() const { return ports_ != nullptr; }

private:
    void Frame();
    void OnNote(const Guitar::GuitarNote& note);
    void SendDue();

    std::unique_ptr<Platform::MidiPorts> ports_;
    NoteMessages messages_;
    MidiPlaying playing_;
    std::vector<Platform::MidiPorts::Message> incoming_;
    std::deque<NoteMessages::Message> pending_;
    int frameHook_ = -1;
    bool announced_ = false;
    Platform::Connection noteConnection_;
};

} // namespace Quorvel::Instrument
