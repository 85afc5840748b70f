#include "instrument/MidiSession.h"

#include "app/GameManager.h"
#include "audio/GuitarAudioManager.h"
#include "chords/ChordsModeController.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioRenderer.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace Quorvel::Instrument {

namespace {
// Between frames the loop is woken no more often than this for a message not yet due.
constexpr double kShortestWait = 0.0005;
} // namespace

MidiSession::~MidiSession()
{
    if (frameHook_ >= 0 && Platform::Engine::Exists()) {
        auto& engine = Platform::Engine::Get();
        engine.RemoveFrameHook(frameHook_);
        engine.RemoveBetweenFramesHook(betweenFramesHook_);
    }
    if (ports_) {
        for (const auto& message : messages_.AllOff(0)) {
            Send(message);
        }
        // The input thread ends here, while the flag it reads is still there.
        ports_.reset();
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
    System system = chosen == "jack" ? System::Jack : chosen == "alsa" ? System::Alsa : System::Auto;
    // Sound through JACK carries the MIDI output itself, written at the frames of the sound; only the
    // input is the library's then.
    auto* timed = Platform::JackAudioOutput::Attached();
    timed_ = timed && timed->HasMidiOut() && system != System::Alsa ? timed : nullptr;
    if (timed_) {
        system = System::Jack;
    }
    std::string error;
    // What comes in wakes a resting loop, once the loop can be woken (its first frame).
    ports_ = Platform::MidiPorts::Open(
        system, clientName, error,
        [this, &engine = Platform::Engine::Get()] {
            if (wakeable_.load(std::memory_order_acquire)) {
                engine.Wake();
            }
        },
        timed_ == nullptr);
    if (!ports_) {
        // Asked for by name, its absence is worth a warning; auto just says there is no MIDI.
        timed_ = nullptr;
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
        Send(message);
    }
    incoming_.reserve(256);
    betweenFramesHook_ = Platform::Engine::Get().AddBetweenFramesHook([this] { return SendDue(); });
    return true;
}

void MidiSession::Frame()
{
    wakeable_.store(true, std::memory_order_release);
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
    // A note for now leaves as it is handed over: the source sends its sound to the renderer at once.
    SendDue();
}

double MidiSession::SendDue()
{
    const double now = Platform::Audio::Get().DspTime();
    // Through the sound's client every message goes at once, stamped: it leaves at its sound's frame.
    const double due = timed_ ? std::numeric_limits<double>::infinity() : now;
    if (!announced_ && !pending_.empty() && pending_.front().dspTime <= due) {
        // Once more before the first note: a program connected after the ports opened missed the
        // bend range given then.
        announced_ = true;
        for (const auto& message : NoteMessages::Start(std::min(now, pending_.front().dspTime))) {
            Send(message);
        }
    }
    while (!pending_.empty() && pending_.front().dspTime <= due) {
        Send(pending_.front());
        pending_.pop_front();
    }
    if (pending_.empty()) {
        return std::numeric_limits<double>::infinity();
    }
    // The clock moves a buffer at a time: asked again too early, this waits once more, never long.
    return std::max(kShortestWait, pending_.front().dspTime - now);
}

void MidiSession::Send(const NoteMessages::Message& message)
{
    if (!timed_) {
        ports_->Send(message.bytes);
        return;
    }
    const auto frame = static_cast<std::int64_t>(std::llround(message.dspTime * Platform::AudioRenderer::kSampleRate));
    if (!timed_->SendMidi(message.bytes, frame) && !warnedFull_) {
        warnedFull_ = true;
        Platform::Log::Warning("MIDI: the output's queue is full, messages are lost");
    }
}

} // namespace Quorvel::Instrument
