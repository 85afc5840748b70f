/*
 * Keeps the main thread's record of each source and turns changes to it into renderer commands.
 * Actions go through SendAction and wait if the queue is full; setters go through SendSetting and,
 * if refused, mark the source so that its whole state is sent later. Publish hands over what is
 * staged, and Update then drains the renderer's events, which end plays, count down one-shots and
 * adjust the use counts that keep clips alive.
 */
#include "platform/audio/AudioEngine.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace Platform {

// Members are built in the order the class declares them: the sender refers to the renderer and
// the mixer to the sender, so that order must stay.
AudioEngine::AudioEngine()
    : renderer_(std::make_unique<AudioRenderer>()),
      sender_(*renderer_),
      mixer_(sender_),
      sources_(AudioRenderer::kMaxSources)
{
    // Room for every source to hold a clip of its own with another queued behind it.
    retained_.reserve(2 * AudioRenderer::kMaxSources);
    // Anything staged while the members were built goes out now instead of at the first Update.
    sender_.Publish();
}

AudioEngine::~AudioEngine()
{
    // A handle may outlive the engine, so its pointer back is cleared here.
    for (SourceState& state : sources_) {
        if (state.owner) {
            state.owner->engine_ = nullptr;
            state.owner->slot_ = -1;
        }
    }
}

AudioSource AudioEngine::CreateSource()
{
    for (std::size_t slot = 0; slot < sources_.size(); ++slot) {
        SourceState& state = sources_[slot];
        if (state.open) {
            continue;
        }
        state = SourceState{};
        state.open = true;
        // A new epoch shuts out late events of the slot's former source: a one-shot started in
        // epoch 7 is not counted once the slot is at 8.
        state.epoch = ++nextEpoch_;
        AudioCommand command;
        command.type = AudioCommand::Type::OpenSource;
        command.slot = static_cast<int>(slot);
        sender_.Send(command);
        AudioSource source(this, static_cast<int>(slot));
        state.owner = &source;
        // The owner pointer follows the handle through the moves that return it.
        return source;
    }
    Log::Error("Audio source not created: all " + std::to_string(AudioRenderer::kMaxSources) + " are in use");
    return AudioSource{};
}

void AudioEngine::SetPaused(bool paused)
{
    paused_ = paused;
    AudioCommand command;
    command.type = AudioCommand::Type::PauseOutput;
    command.flag = paused;
    sender_.Send(command);
    Publish();
}

double AudioEngine::DspTime() const { return static_cast<double>(sender_.Now()) / kSampleRate; }

void AudioEngine::Update()
{
    Publish();
    AudioEvent event;
    while (renderer_->Events().Pop(event)) {
        HandleEvent(event);
    }
}

void AudioEngine::HandleEvent(const AudioEvent& event)
{
    SourceState* state = event.slot >= 0 && event.slot < static_cast<int>(sources_.size())
        ? &sources_[static_cast<std::size_t>(event.slot)]
        : nullptr;
    switch (event.type) {
    case AudioEvent::Type::VoiceEnded:
        // Play ids are unique, so the end of an earlier play never ends a later one.
        if (state && state->open && state->mainActive && state->playId == event.playId) {
            state->mainActive = false;
            state->startPosition = 0;
            // One-shots share the source's pause, so it is cleared only when the last of its
            // sounds has ended.
            if (state->oneShots == 0) {
                state->paused = false;
            }
        }
        break;
    case AudioEvent::Type::OneShotEnded:
        if (state && state->open && state->epoch == event.epoch && state->oneShots > 0) {
            --state->oneShots;
            if (state->oneShots == 0 && !state->mainActive) {
                state->paused = false;
            }
        }
        break;
    case AudioEvent::Type::ClipRetained:
        if (auto it = FindRetained(event.clip); it != retained_.end()) {
            ++it->uses;
        }
        break;
    case AudioEvent::Type::ClipReleased: Release(event.clip); break;
    }
}

std::uint64_t AudioEngine::SendAction(const AudioCommand& command)
{
    SourceState& state = sources_[static_cast<std::size_t>(command.slot)];
    // If a full queue refused a volume change, a Play sent alone would start at the old volume.
    // Send queues the settings even without room, so the mark can be cleared.
    if (state.unsent) {
        // The settings go first, as they would have without the full queue.
        for (const AudioCommand& setting : StateCommands(command.slot)) {
            sender_.Send(setting);
        }
        state.unsent = false;
    }
    return sender_.Send(command);
}

std::uint64_t AudioEngine::SendWithClip(AudioCommand command, const std::shared_ptr<const AudioClip>& clip)
{
    command.clip = clip.get();
    auto it = FindRetained(clip.get());
    if (it == retained_.end()) {
        it = retained_.insert(retained_.end(), RetainedClip{clip, 0});
    }
    // Counted before sending, so the clip is held before the renderer can see it. A play makes 1
    // use, a ClipRetained event makes it 2, and two ClipReleased events bring it to 0.
    ++it->uses;
    return SendAction(command);
}

void AudioEngine::SendSetting(const AudioCommand& command)
{
    SourceState& state = sources_[static_cast<std::size_t>(command.slot)];
    // The full state replaces the single command here, so the caller must store the new value in
    // the state before calling.
    if (state.unsent) {
        state.unsent = !sender_.TrySend(StateCommands(command.slot));
    } else {
        state.unsent = !sender_.TrySend(std::span(&command, 1));
    }
}

std::array<AudioCommand, 4> AudioEngine::StateCommands(int slot) const
{
    const SourceState& state = sources_[static_cast<std::size_t>(slot)];
    std::array<AudioCommand, 4> commands;
    for (AudioCommand& command : commands) {
        command.slot = slot;
    }
    commands[0].type = AudioCommand::Type::SetVolume;
    commands[0].value = state.volume;
    commands[1].type = AudioCommand::Type::SetPitch;
    commands[1].value = state.pitch;
    commands[2].type = AudioCommand::Type::SetLoop;
    commands[2].flag = state.loop;
    commands[3].type = AudioCommand::Type::SetGroup;
    commands[3].group = state.group ? state.group->Index() : -1;
    return commands;
}

void AudioEngine::Publish()
{
    for (std::size_t slot = 0; slot < sources_.size(); ++slot) {
        SourceState& state = sources_[slot];
        if (state.open && state.unsent) {
            // TrySend stages all four commands or none, so a source that does not fit stays marked
            // for the next Publish.
            state.unsent = !sender_.TrySend(StateCommands(static_cast<int>(slot)));
            if (state.unsent) {
                break; // no room for the others either
            }
        }
    }
    sender_.Publish();
}

std::vector<AudioEngine::RetainedClip>::iterator AudioEngine::FindRetained(const AudioClip* clip)
{
    return std::find_if(retained_.begin(), retained_.end(),
                        [clip](const RetainedClip& held) { return held.clip.get() == clip; });
}

// Dropping the entry at 0 uses may free the clip, which then happens on the main thread. A clip
// with no entry is ignored.
void AudioEngine::Release(const AudioClip* clip)
{
    auto it = FindRetained(clip);
    if (it != retained_.end() && --it->uses <= 0) {
        // Order does not matter: move the last entry into the gap.
        *it = std::move(retained_.back());
        retained_.pop_back();
    }
}

} // namespace Platform
