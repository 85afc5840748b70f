#include "instrument/MidiSession.h"

#include "app/GameManager.h"
#include "audio/GuitarAudioManager.h"
#include "chords/ChordsModeController.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <utility>

namespace Quorvel::Instrument {

MidiSession::~MidiSession()
{
    if (frameHook_ >= 0 && Platform::Engine::Exists()) {
        Platform::Engine::Get().RemoveFrameHook(frameHook_);
    }
    if (ports_) {
        for (const auto& message : messages_.AllOff(0)) {
            ports_->Send(message.bytes);
        }
    }
}

bool MidiSession::Open(const std::string& mode, bool headless, const std::string& clientName)
{
    const std::string chosen = mode.empty() ? (headless ? "none" : "auto") : mode;
    if (chosen == "none" || !OpenPorts(chosen, clientName)) {
        return false;
    }
    frameHook_ = Platform::Engine::Get().AddFrameHook(Platform::FramePhase::AfterUpdate, [this] { Frame(); });
    return true;
}

void MidiSession::OpenAfterStart(const std::string& mode, const std::string& clientName)
{
    const std::string chosen = mode.empty() ? "auto" : mode;
    if (chosen == "none") {
        return;
    }
    waitingMode_ = chosen;
    waitingClient_ = clientName;
    frameHook_ = Platform::Engine::Get().AddFrameHook(Platform::FramePhase::AfterUpdate, [this] { Frame(); });
}

bool MidiSession::StartIsOver()
{
    // The start screen is the first scene seen; the next one has been drawn once it is still there a
    // frame later.
    const std::string& scene = Platform::Engine::Get().ActiveSceneName();
    if (startScene_.empty()) {
        startScene_ = scene.empty() ? "-" : scene;
    }
    const bool drawn = !shownScene_.empty() && shownScene_ == scene;
    shownScene_ = scene == startScene_ ? std::string() : scene;
    constexpr double LongestWait = 3.0;
    return (drawn && !Platform::Audio::Get().Loading()) || Platform::Engine::Get().Time() >= LongestWait;
}

bool MidiSession::OpenPorts(const std::string& chosen, const std::string& clientName)
{
    using System = Platform::MidiPorts::System;
    const System system = chosen == "jack" ? System::Jack : chosen == "alsa" ? System::Alsa : System::Auto;
    std::string error;
    ports_ = Platform::MidiPorts::Open(system, clientName, error);
    if (!ports_) {
        // Asked for by name, its absence is worth a warning; auto just says there is no MIDI.
        if (system == System::Auto) {
            Platform::Log::Info("MIDI: none (" + error + ")");
        } else {
            Platform::Log::Warning("MIDI: " + chosen + " not available (" + error + ")");
        }
        return false;
    }
    Platform::Log::Info("MIDI: ports \"" + clientName + ":out\" and \"" +
                        Platform::MidiPorts::InputClientName(clientName) + ":in\" on " + ports_->SystemName());
    for (const auto& message : NoteMessages::Start(0)) {
        ports_->Send(message.bytes);
    }
    incoming_.reserve(256);
    return true;
}

void MidiSession::Frame()
{
    if (!ports_) {
        if (!waitingMode_.empty() && StartIsOver()) {
            const std::string chosen = std::exchange(waitingMode_, {});
            OpenPorts(chosen, waitingClient_);
        }
        return;
    }
    auto* manager = Guitar::GameManager::ExistingInstance();
    if (manager && !noteConnection_.Connected()) {
        noteConnection_ = manager->GuitarAudioManager().NoteChanged.Connect(this, &MidiSession::OnNote);
    }
    incoming_.clear();
    Platform::MidiPorts::Message message;
    while (ports_->Receive(message)) {
        incoming_.push_back(message);
    }
    if (manager && !incoming_.empty()) {
        playing_.Play(incoming_, manager->GuitarAudioManager());
        if (Platform::Engine::Get().FindObjectOfType<Guitar::ChordsModeController>()) {
            MidiPlaying::PressChordOf(playing_.Held());
        }
    }
    SendDue();
}

void MidiSession::OnNote(const Guitar::GuitarNote& note)
{
    for (auto& message : messages_.Of(note)) {
        // Kept in time order: a strum hands its later strings over first only when they are due first.
        const auto at = std::upper_bound(pending_.begin(), pending_.end(), message.dspTime,
                                         [](double t, const NoteMessages::Message& m) { return t < m.dspTime; });
        pending_.insert(at, std::move(message));
    }
    SendDue();
}

void MidiSession::SendDue()
{
    const double now = Platform::Audio::Get().DspTime();
    if (!announced_ && !pending_.empty() && pending_.front().dspTime <= now) {
        // Once more before the first note: a program connected after the ports opened missed the
        // bend range given then.
        announced_ = true;
        for (const auto& message : NoteMessages::Start(now)) {
            ports_->Send(message.bytes);
        }
    }
    while (!pending_.empty() && pending_.front().dspTime <= now) {
        ports_->Send(pending_.front().bytes);
        pending_.pop_front();
    }
}

} // namespace Quorvel::Instrument
