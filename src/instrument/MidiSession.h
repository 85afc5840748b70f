#pragma once

#include "audio/GuitarNote.h"
#include "instrument/MidiPlaying.h"
#include "instrument/NoteMessages.h"
#include "platform/core/Connection.h"
#include "platform/core/Engine.h"
#include "platform/jack/JackAudioOutput.h"
#include "platform/midi/MidiPorts.h"

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Quorvel::Instrument {

/// The app's MIDI ports: every note the guitar sounds leaves through the output port as NoteMessages
/// gives it (a channel per string), each message as the audio clock reaches its time: a note for now
/// as it is handed to the audio, and a note scheduled ahead (a strum's later strings, a pattern's
/// beats) in the frame or between frames, where the loop wakes for it. When the sound goes through
/// JACK, the sound's client carries the output port and every message is handed to it at once with its
/// time, to leave at the frame of its sound. What
/// comes in through the input port is played each frame (MidiPlaying). One for the engine's run; main
/// thread only.
class MidiSession : public Platform::Service {
public:
    static MidiSession& Get() { return Platform::Engine::Get().GetService<MidiSession>(); }
    ~MidiSession() override;

    /// Opens the ports for `mode` (auto, jack, alsa or none; empty: auto in a window, none headless)
    /// and says in one log line what came of it. false when no ports are open.
    bool Open(const std::string& mode, bool headless, const std::string& clientName);
    /// As Open, but the ports open once the first screen of a mode has been drawn and its sounds are
    /// in (or after a few seconds whatever comes): without a server the look for one takes the window
    /// 10-20 ms, which would otherwise come before the first frame.
    void OpenAfterStart(const std::string& mode, const std::string& clientName);
    bool IsOpen() const { return ports_ != nullptr; }

private:
    bool OpenPorts(const std::string& chosen, const std::string& clientName);
    bool StartIsOver();
    void Frame();
    void OnNote(const Guitar::GuitarNote& note);
    /// Sends the messages due by now; seconds until the next one is due (infinity: none waits).
    double SendDue();
    void Send(const NoteMessages::Message& message);

    std::unique_ptr<Platform::MidiPorts> ports_;
    NoteMessages messages_;
    MidiPlaying playing_;
    std::vector<Platform::MidiPorts::Message> incoming_;
    std::deque<NoteMessages::Message> pending_;
    int frameHook_ = -1;
    int betweenFramesHook_ = -1;
    // The sound's JACK client, when it carries the MIDI output; attached once, before the ports open,
    // it stays for the run.
    Platform::JackAudioOutput* timed_ = nullptr;
    bool warnedFull_ = false;
    std::string waitingMode_; // a chosen mode whose opening waits for the start to end
    std::string waitingClient_;
    std::string startScene_;
    std::string shownScene_; // the screen after the start screen, once seen
    bool announced_ = false;
    std::atomic<bool> wakeable_{false};
    Platform::Connection noteConnection_;
};

} // namespace Quorvel::Instrument
