/*
 * A main-thread handle on one playing slot of the engine, made of an engine pointer and a slot
 * index; the state itself sits in the engine's source table. Calls update that state at once and
 * send the renderer a command for what it must change, so getters answer without waiting for the
 * audio thread. Playback time is the exception: it comes from the renderer once the latest play or
 * seek has been processed. A handle with a null engine is empty: its getters return defaults and
 * its other calls do nothing.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// Rounds to the nearest output frame: at 48000 frames a second, 0.5 s becomes 24000 and 0.00001 s
// (0.48 of a frame) becomes 0.
std::int64_t ToFrames(double seconds) { return std::llround(seconds * AudioRenderer::kSampleRate); }

// Fills in what the commands here have in common; the caller adds the fields its type needs before
// sending.
AudioCommand SourceCommand(AudioCommand::Type type, int slot)
{
    AudioCommand command;
    command.type = type;
    command.slot = slot;
    return command;
}

} // namespace

AudioSource::~AudioSource() { Release(); }

AudioSource::AudioSource(AudioSource&& other) noexcept : engine_(other.engine_), slot_(other.slot_)
{
    other.engine_ = nullptr;
    other.slot_ = -1;
    // The engine's table points back at the handle that owns the slot, so that pointer must follow
    // the move.
    if (engine_) {
        engine_->sources_[static_cast<std::size_t>(slot_)].owner = this;
    }
}

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept
{
    // Without this check, a self-move would close the very slot it is about to take over.
    if (this != &other) {
        Release();
        engine_ = other.engine_;
        slot_ = other.slot_;
        other.engine_ = nullptr;
        other.slot_ = -1;
        if (engine_) {
            engine_->sources_[static_cast<std::size_t>(slot_)].owner = this;
        }
    }
    return *this;
}

void AudioSource::Release()
{
    if (!engine_) {
        return;
    }
    // Resetting the entry drops its clip reference and its owner pointer, so the engine no longer
    // points at this handle.
    engine_->sources_[static_cast<std::size_t>(slot_)] = AudioEngine::SourceState{};
    engine_->sender_.Send(SourceCommand(AudioCommand::Type::CloseSource, slot_));
    engine_->Publish();
    // Emptying the handle makes a second Release, such as the destructor's after an explicit call,
    // do nothing.
    engine_ = nullptr;
    slot_ = -1;
}

const std::shared_ptr<const AudioClip>& AudioSource::Clip() const
{
    // The function returns a reference, so an empty handle needs a null pointer that outlives the
    // call.
    static const std::shared_ptr<const AudioClip> none;
    return engine_ ? engine_->sources_[static_cast<std::size_t>(slot_)].clip : none;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    if (!engine_) {
        return;
    }
    auto& state = engine_->sources_[static_cast<std::size_t>(slot_)];
    // Setting the same clip again neither interrupts its play nor loses a start position set
    // through SetTime.
    if (state.clip == clip) {
        return;
    }
    // With no main play, running one-shots carry on and the paused state stays as it is.
    if (state.mainActive) {
        // The old clip's play ends, as with Stop.
        state.mainActive = false;
        state.oneShots = 0;
        state.paused = false;
        state.epoch = ++engine_->nextEpoch_;
        engine_->SendAction(SourceCommand(AudioCommand::Type::Stop, slot_));
    }
    state.clip = std::move(clip);
    state.startPosition = 0;
}

// Stopped, this is where the next Play will start; playing, it is the renderer's position or,
// until that is usable, the one last commanded.
double AudioSource::Time() const
{
    if (!engine_) {
        return 0;
    }
    const auto& state = engine_->sources_[static_cast<std::size_t>(slot_)];
    if (!state.mainActive) {
        return state.startPosition;
    }
    double seconds = 0;
    // Until the last play or seek is processed, the published position may predate it. After a
    // seek from 10 s to 2 s this returns 2 at once rather than 10 for a moment. ReadPosition also
    // fails when the slot's main voice is not this play.
    if (engine_->sender_.Processed(state.positionSequence) &&
        engine_->renderer_->ReadPosition(slot_, state.playId, seconds)) {
        return seconds;
    }
    return state.commandedPosition;
}

void AudioSource::SetTime(double seconds)
{
    if (!engine_) {
        return;
    }
    auto& state = engine_->sources_[static_cast<std::size_t>(slot_)];
    const double length = state.clip ? state.clip->Length() : 0.0;
    // For a 3 s clip, 5 becomes 3 and -1 becomes 0. Without a clip the length is 0, so every time
    // becomes 0.
    seconds = std::isfinite(seconds) ? std::clamp(seconds, 0.0, std::max(0.0, length)) : 0.0;
    // A following Play starts here too, as when the source is stopped.
    state.startPosition = seconds;
    if (state.mainActive) {
        AudioCommand command = SourceCommand(AudioCommand::Type::Seek, slot_);
        command.seconds = seconds;
        state.commandedPosition = seconds;
        state.positionSequence = engine_->SendAction(command);
    }
}

float AudioSource::Volume() const { return engine_ ? engine_->sources_[static_cast<std::size_t>(slot_)].volume : 0.0f; }

void AudioSource::SetVolume(float volume)
{
    if (!engine_) {
        return;
    }
    auto& state = engine_->sources_[static_cast<std::size_t>(slot_)];
    // NaN is caught first because clamp would let it through, and as it never equals the stored
    // volume it would be sent again on each call.
    volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (volume == state.volume) {
        return;
    }
    state.volume = volume;
    AudioCommand command = SourceCommand(AudioCommand::Type::SetVolume, slot_);
    command.value = volume;
    engine_->SendSetting(command);
}

float AudioSource::Pitch() const { return engine_ ? engine_->sources_[static_cast<std::size_t>(slot_)].pitch : 1.0f; }

void AudioSource::SetPitch(float pitch)
{
    if (!engine_) {
        return;
    }
    auto& state = engine_->sources_[static_cast<std::size_t>(slot_)];
    // Negative pitch becomes 0, so a clip is never asked to play backwards; a value that is not
    // finite falls back to normal speed.
    pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 8.0f) : 1.0f;
    if (pitch == state.pitch) {
        return;
    }
    state.pitch = pitch;
    AudioCommand command = SourceCommand(AudioCommand::Type::SetPitch, slot_);
    command.value = pitch;
    engine_->SendSetting(command);
}

bool AudioSource::Loop() const { return engine_ && engine_->sources_[static_cast<std::size_t>(slot_)].loop; }

void AudioSource::SetLoop(bool loop)
{
    if (!engine_) {
        return;
    }
    auto& state = engine_->sources_[static_cast<std::size_t>(slot_)];
    if (loop == state.loop) {
        return;
    }
    state.loop = loop;
    AudioCommand command = SourceCommand(AudioCommand::Type::SetLoop, slot_);
    command.flag = loop;
    engine_->SendSetting(command);
}

AudioMixerGroup* AudioSource::OutputGroup() const
{
    return engine_ ? engine_->sources_[static_cast<std::size_t>(slot_)].group : nullptr;
}

void AudioSource::SetOutputGroup(AudioMixerGroup* group)
{
    if (!engine_) {
        return;
    }
    // The command carries only the group's index, which has meaning only within this engine's
    // mixer.
    if (group && &group->Mixer() != &engine_->mixer_) {
        Log::Error("Audio source output group " + group->Name() + " belongs to another mixer");
        return;
    }
    auto& state = engine_->sources_[static_cast<std::size_t>(slot_)];
    state.group = group;
    AudioCommand command = SourceCommand(AudioCommand::Type::SetGroup, slot_);
    command.group = group ? group->Index() : -1;
    engine_->SendSetting(command);
}

// Starts the main play from the stored start position. With relative set, frame is a delay in
// frames; otherwise it is a point on the audio clock.
void AudioSource::StartPlay(bool relative, std::int64_t frame)
{
    if (!engine_) {
        return;
    }
    auto& state = engine_->sources_[static_cast<std::size_t>(slot_)];
    if (!state.clip) {
        Log::Warning("Audio source has no clip to play");
        return;
    }
    AudioCommand command = SourceCommand(AudioCommand::Type::Play, slot_);
    // The new id tells this play from the slot's earlier one, so Time cannot pick up the old
    // play's position.
    command.playId = ++engine_->nextPlayId_;
    command.seconds = state.startPosition;
    command.flag = relative;
    command.frame = frame;
    const std::uint64_t sequence = engine_->SendWithClip(command, state.clip);
    engine_->Publish();
    state.playId = command.playId;
    state.mainActive = true;
    state.paused = false;
    // Must be copied before the reset below. The start position serves one play: after SetTime(2)
    // on a stopped source, the first Play starts at 2 s and the next at 0.
    state.commandedPosition = state.startPosition;
    state.positionSequence = sequence;
    state.startPosition = 0;
}

void AudioSource::Play() { StartPlay(true, 0); }

// A negative delay counts as none; 0.25 s is 12000 frames.
void AudioSource::PlayDelayed(double delay) { StartPlay(true, std::max<std::int64_t>(0, ToFrames(delay))); }

void AudioSource::PlayScheduled(double dspTime) { StartPlay(false, ToFrames(dspTime)); }

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale)
{
    if (!engine_) {
        return;
    }
    if (!clip) {
        Log::Warning("PlayOneShot was called without a clip");
        return;
    }
    auto& state = engine_->sources_[static_cast<std::size_t>(slot_)];
    AudioCommand command = SourceCommand(AudioCommand::Type::PlayOneShot, slot_);
    // Ties the one-shot to the current count, which Stop abandons by moving to a new epoch.
    command.epoch = state.epoch;
    // The scale has no upper limit, unlike the source volume, so 2 is passed on as 2.
    command.value = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    engine_->SendWithClip(command, clip);
    engine_->Publish();
    ++state.oneShots;
    // A source resumes when something new plays on it, as the renderer does.
    state.paused = false;
}

// Applies to the main play alone; one-shots cannot be rescheduled. The time is absolute, so 10 s
// is frame 480000 of the audio clock.
void AudioSource::SetScheduledStartTime(double dspTime)
{
    if (!engine_ || !engine_->sources_[static_cast<std::size_t>(slot_)].mainActive) {
        return;
    }
    AudioCommand command = SourceCommand(AudioCommand::Type::SetScheduledStart, slot_);
    command.frame = ToFrames(dspTime);
    engine_->SendAction(command);
    engine_->Publish();
}

void AudioSource::SetScheduledEndTime(double dspTime)
{
    if (!engine_ || !engine_->sources_[static_cast<std::size_t>(slot_)].mainActive) {
        return;
    }
    AudioCommand command = SourceCommand(AudioCommand::Type::SetScheduledEnd, slot_);
    command.frame = ToFrames(dspTime);
    engine_->SendAction(command);
    engine_->Publish();
}

// Ends the main play and the one-shots together and rewinds, so the next Play starts at 0 even
// after a SetTime.
void AudioSource::Stop()
{
    if (!engine_) {
        return;
    }
    auto& state = engine_->sources_[static_cast<std::size_t>(slot_)];
    state.mainActive = false;
    state.oneShots = 0;
    state.paused = false;
    state.startPosition = 0;
    // A new epoch: one-shots that end later no longer count for this source.
    state.epoch = ++engine_->nextEpoch_;
    engine_->SendAction(SourceCommand(AudioCommand::Type::Stop, slot_));
    engine_->Publish();
}

void AudioSource::Pause()
{
    // IsPlaying is false for a paused source too, so a repeated Pause sends nothing, and pausing
    // an idle source leaves no flag behind.
    if (!engine_ || !IsPlaying()) {
        return;
    }
    engine_->sources_[static_cast<std::size_t>(slot_)].paused = true;
    engine_->SendAction(SourceCommand(AudioCommand::Type::Pause, slot_));
    engine_->Publish();
}

void AudioSource::UnPause()
{
    if (!engine_) {
        return;
    }
    auto& state = engine_->sources_[static_cast<std::size_t>(slot_)];
    // Starting a play or one-shot clears the flag, so an UnPause after that sends nothing.
    if (!state.paused) {
        return;
    }
    state.paused = false;
    engine_->SendAction(SourceCommand(AudioCommand::Type::UnPause, slot_));
    engine_->Publish();
}

bool AudioSource::IsPlaying() const
{
    if (!engine_) {
        return false;
    }
    const auto& state = engine_->sources_[static_cast<std::size_t>(slot_)];
    // The main play counts from the moment it is sent, so a delayed or scheduled one is already
    // playing before it is heard.
    return !state.paused && (state.mainActive || state.oneShots > 0);
}

} // namespace Platform
