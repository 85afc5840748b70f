/*
 * Turns queued commands into state changes, then mixes the active voices through the group tree
 * into stereo output. Render applies commands first, so a change takes effect from the start of a
 * buffer, and then works in chunks: voices add into group buses, buses fold into their parents,
 * and the master, direct bus, output fade and limiter finish the chunk. A voice follows its source
 * slot until Detach makes it a tail. TryRetire frees a finished voice and reports its clip as
 * released. Positions, the clock and the processed sequence are published at the end, for the main
 * thread to read.
 */
#include "platform/audio/AudioRenderer.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixLoops.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform {

namespace {

// Room kept in the event queue before a command is applied: no command reports more than this at once.
constexpr std::size_t kEventsPerCommand = 2;
constexpr int kDirectBus = AudioRenderer::kMaxGroups;

// The floor is a true zero, not the 0.0001 the formula would give at -80 dB. Above it, -20 dB
// gives 0.1 and 20 dB gives 10.
float DbToGain(float db) { return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f); }

} // namespace

// Interpolates in dB, not in linear gain: halfway from 0 to -20 dB the level is -10 dB, a gain of
// about 0.316.
float AudioRenderer::Group::TrajectoryDb(std::int64_t frame) const
{
    // Tested first so that a ramp of zero length yields its target and never reaches the division
    // below.
    if (frame >= rampEnd) {
        return toDb;
    }
    if (frame <= rampStart) {
        return fromDb;
    }
    const double t = static_cast<double>(frame - rampStart) / static_cast<double>(rampEnd - rampStart);
    return fromDb + static_cast<float>(t) * (toDb - fromDb);
}

// Sizes the queues and one bus per group plus the direct one, 65 * 64 * 2 = 8320 floats, so that
// Render need not allocate.
AudioRenderer::AudioRenderer()
    : commands_(kCommandCapacity),
      events_(kEventCapacity),
      buses_(static_cast<std::size_t>(kMaxGroups + 1) * kChunkFrames * kChannels, 0.0f),
      limiter_(kSampleRate)
{
    outputFade_.Snap(1);
}

// Retries until the version is even and unchanged around both reads, so the play id and the
// seconds belong to the same publication. On false, `seconds` is left untouched.
bool AudioRenderer::ReadPosition(int slot, std::uint32_t playId, double& seconds) const
{
    if (slot < 0 || slot >= kMaxSources) {
        return false;
    }
    const PublishedPosition& p = positions_[static_cast<std::size_t>(slot)];
    for (;;) {
        const std::uint32_t before = p.version.load(std::memory_order_acquire);
        if (before & 1u) {
            continue;
        }
        // Acquire loads keep the second version read after the data reads.
        const std::uint32_t id = p.playId.load(std::memory_order_acquire);
        const double value = p.seconds.load(std::memory_order_acquire);
        if (p.version.load(std::memory_order_relaxed) == before) {
            // Version 0 means nothing was ever published for the slot; without that test a
            // `playId` of 0 would match the initial contents.
            if (id != playId || before == 0) {
                return false;
            }
            seconds = value;
            return true;
        }
    }
}

void AudioRenderer::Render(float* out, int frames)
{
    // Kept from before the loop moves the clock, because the tap is given the number of the
    // buffer's first frame.
    const std::int64_t firstFrame = frame_;
    ApplyCommands();
    for (int done = 0; done < frames;) {
        const int n = std::min(kChunkFrames, frames - done);
        RenderChunk(out + static_cast<std::ptrdiff_t>(done) * kChannels, n);
        frame_ += n;
        done += n;
    }
    if (AudioTap* tap = tap_.load(std::memory_order_acquire)) {
        tap->Hear(out, frames, firstFrame);
    }
    PublishPositions();
    events_.Publish();
    publishedFrames_.store(frame_, std::memory_order_release);
    // Stored last, with release: a main thread that acquires this number also sees the positions
    // and the clock of the same buffer.
    processedSequence_.store(lastSequence_, std::memory_order_release);
}

void AudioRenderer::ApplyCommands()
{
    AudioCommand command;
    // A command waits for the next buffer rather than lose an event it would report.
    while (events_.FreeSpace() >= kEventsPerCommand && commands_.Pop(command)) {
        Apply(command);
        lastSequence_ = command.sequence;
    }
}

// An index out of range leaves its pointer null and the command has no effect. The bound on groups
// also keeps commands away from the direct bus, which sits at index kMaxGroups.
void AudioRenderer::Apply(const AudioCommand& c)
{
    using T = AudioCommand::Type;
    const bool hasSlot = c.slot >= 0 && c.slot < kMaxSources;
    const bool hasGroup = c.group >= 0 && c.group < kMaxGroups;
    Source* source = hasSlot ? &sources_[static_cast<std::size_t>(c.slot)] : nullptr;
    Group* group = hasGroup ? &groups_[static_cast<std::size_t>(c.group)] : nullptr;

    switch (c.type) {
    case T::OpenSource:
        if (source) {
            *source = Source{};
            source->open = true;
        }
        break;
    case T::CloseSource:
        if (source) {
            // One-shots are detached along with the main voice. This comes before the source is
            // reset, so the voices fade at the levels they had instead of following the defaults.
            for (Voice& v : voices_) {
                if (v.active && v.role != Role::Tail && v.slot == c.slot) {
                    Detach(v);
                }
            }
            *source = Source{};
        }
        break;
    case T::SetVolume:
        if (source) {
            // Only stored here; RenderVoice ramps the slot's voices towards it from the next chunk
            // on.
            source->volume = c.value;
        }
        break;
    case T::SetPitch:
        if (source) {
            source->pitch = c.value;
        }
        break;
    case T::SetLoop:
        if (source) {
            source->loop = c.flag;
        }
        break;
    case T::SetGroup:
        if (source) {
            // A group that has not been added becomes -1, which Bus sends to the direct bus.
            source->group = c.group >= 0 && c.group < groupCount_ ? c.group : -1;
        }
        break;
    case T::Play:
        if (source) {
            Play(c);
        }
        break;
    case T::PlayOneShot:
        if (source) {
            PlayOneShot(c);
        }
        break;
    case T::Seek:
        if (source) {
            Seek(c);
        }
        break;
    case T::Stop:
        if (source) {
            for (Voice& v : voices_) {
                if (v.active && v.role != Role::Tail && v.slot == c.slot) {
                    Detach(v);
                }
            }
            // Cleared by hand, because retiring a tail no longer touches its source's `mainVoice`.
            source->mainVoice = -1;
            source->paused = false;
        }
        break;
    case T::Pause:
    case T::UnPause:
        if (source) {
            SetSourcePaused(c.slot, c.type == T::Pause);
        }
        break;
    case T::SetScheduledStart:
        if (source && source->mainVoice >= 0) {
            Voice& v = voices_[static_cast<std::size_t>(source->mainVoice)];
            // Once the voice has started, a new start time is ignored.
            if (!v.started) {
                v.startFrame = c.frame;
            }
        }
        break;
    case T::SetScheduledEnd:
        if (source && source->mainVoice >= 0) {
            voices_[static_cast<std::size_t>(source->mainVoice)].endFrame = c.frame;
        }
        break;
    case T::AddGroup:
        // A parent must have a lower index than its child, since RenderChunk folds from the
        // highest index down. Group 3 asking for parent 5 is therefore put under group 0.
        if (group) {
            *group = Group{};
            group->used = true;
            // Only the master (group 0) has no parent; anything else unparented hangs under it.
            group->parent = c.group == 0 ? -1 : (c.parent >= 0 && c.parent < c.group ? c.parent : 0);
            group->fromDb = group->toDb = c.value;
            // Gain and last target begin equal, so a new group stands at its level at once instead
            // of ramping to it.
            group->gain = group->lastTarget = DbToGain(c.value);
            groupCount_ = std::max(groupCount_, c.group + 1);
        }
        break;
    case T::RampGroup:
        if (group && group->used) {
            // The new ramp begins where the old one stands now, so an interrupted transition does
            // not jump. This must be computed before the old target and times are overwritten.
            group->fromDb = group->TrajectoryDb(frame_);
            group->toDb = c.value;
            group->rampStart = frame_;
            // Here `c.frame` is a duration in frames, not a time on the clock.
            group->rampEnd = frame_ + std::max<std::int64_t>(0, c.frame);
        }
        break;
    case T::OverrideGroup:
        if (group && group->used) {
            group->overridden = true;
            group->overrideDb = c.value;
        }
        break;
    case T::ClearGroupOverride:
        if (group && group->used) {
            // The trajectory kept its course under the override, so the group returns to where the
            // snapshots have it now, not to where it was when the override began.
            group->overridden = false;
        }
        break;
    case T::PauseOutput:
        if (c.flag) {
            outputFade_.To(0, kStopFadeFrames);
        } else {
            // Voices must run again before the fade-in. If the fade-out was still under way, the
            // ramp turns round from its present value.
            outputHeld_ = false;
            outputFade_.To(1, kStartFadeFrames);
        }
        break;
    }
}

// A voice that has not started is held at once, as there is nothing to fade; one that is sounding
// gets a fade-out first. Resuming releases both kinds.
void AudioRenderer::SetSourcePaused(int slot, bool pause)
{
    sources_[static_cast<std::size_t>(slot)].paused = pause;
    for (Voice& v : voices_) {
        if (!v.active || v.role == Role::Tail || v.slot != slot || v.finished) {
            continue;
        }
        if (pause) {
            if (!v.started) {
                v.held = true;
            } else if (!v.held) {
                v.pausing = true;
                v.fade.To(0, kStopFadeFrames);
            }
        } else if (v.held || v.pausing) {
            v.held = false;
            v.pausing = false;
            if (v.started) {
                // Starts from the present fade value: resumed 72 frames into the 144-frame
                // fade-out, a voice climbs from 0.5 to 1.
                v.fade.To(1, kStartFadeFrames);
            }
        }
    }
}

// Resets the voice and loads the source's present settings, snapped so that nothing ramps in from
// defaults. Role, slot and start frame are left to the caller. The clip must not be null.
void AudioRenderer::InitVoice(Voice& v, const AudioClip* clip, const Source& source, double startSeconds)
{
    v = Voice{};
    v.active = true;
    v.clip = clip;
    v.group = source.group;
    // Clip samples per output frame at normal pitch: a 44100 Hz clip gives 0.91875.
    v.rate = static_cast<double>(clip->SampleRate()) / kSampleRate;
    const double last = std::max<double>(0.0, static_cast<double>(clip->Samples() - 1));
    // A start beyond the end lands on the last sample: 2 s into a one-second 48 kHz clip becomes
    // 47999.
    v.position = std::clamp(startSeconds * clip->SampleRate(), 0.0, last);
    v.gain.Snap(source.volume);
    v.pitch.Snap(source.pitch);
    // A start inside the waveform would click: it fades in. A start at the top plays the attack as is.
    if (v.position > 0) {
        v.fade.Snap(0);
        v.fade.To(1, kStartFadeFrames);
    } else {
        v.fade.Snap(1);
    }
    // An empty clip is finished before it starts, so RenderVoice retires it and its end is still
    // reported.
    v.finished = clip->Samples() == 0;
}

void AudioRenderer::Play(const AudioCommand& c)
{
    Source& source = sources_[static_cast<std::size_t>(c.slot)];
    if (source.mainVoice >= 0) {
        // The note that was playing fades out under the new one instead of being cut.
        Detach(voices_[static_cast<std::size_t>(source.mainVoice)]);
        // Cleared before AllocateVoice, which may fail or may reuse the very tail just made;
        // either way the old index would be stale.
        source.mainVoice = -1;
    }
    // Something new playing on a paused source resumes it.
    SetSourcePaused(c.slot, false);
    const int index = AllocateVoice();
    if (index < 0) {
        // With no voice to be had, the play is reported as ended and its clip as released at once.
        // These two events are the room ApplyCommands reserved.
        events_.Push({AudioEvent::Type::VoiceEnded, c.slot, c.playId, 0, nullptr});
        events_.Push({AudioEvent::Type::ClipReleased, c.slot, 0, 0, c.clip});
        return;
    }
    Voice& v = voices_[static_cast<std::size_t>(index)];
    InitVoice(v, c.clip, source, c.seconds);
    v.role = Role::Main;
    v.slot = c.slot;
    v.playId = c.playId;
    v.loop = source.loop;
    // With the flag set, `c.frame` is a delay: at clock 96000, 4800 gives a start at 100800, and a
    // negative delay counts as none. Otherwise it is a time on the clock.
    v.startFrame = c.flag ? frame_ + std::max<std::int64_t>(0, c.frame) : c.frame;
    source.mainVoice = index;
}

void AudioRenderer::PlayOneShot(const AudioCommand& c)
{
    // This resumes the slot's paused main voice and earlier one-shots too.
    SetSourcePaused(c.slot, false);
    const Source& source = sources_[static_cast<std::size_t>(c.slot)];
    const int index = AllocateVoice();
    if (index < 0) {
        events_.Push({AudioEvent::Type::OneShotEnded, c.slot, 0, c.epoch, nullptr});
        events_.Push({AudioEvent::Type::ClipReleased, c.slot, 0, 0, c.clip});
        return;
    }
    Voice& v = voices_[static_cast<std::size_t>(index)];
    InitVoice(v, c.clip, source, 0.0);
    v.role = Role::OneShot;
    v.slot = c.slot;
    v.epoch = c.epoch;
    v.scale = c.value;
    // Replaces the unscaled gain from InitVoice; otherwise the one-shot would begin at the
    // source's volume and slide to the scaled one.
    v.gain.Snap(source.volume * c.value);
    v.startFrame = frame_;
}

// Moves the main voice to a new position. A sounding voice crossfades from a copy, an unstarted
// one only has its fade-in chosen anew, and a held, finished or stopping one just has its position
// changed.
void AudioRenderer::Seek(const AudioCommand& c)
{
    Source& source = sources_[static_cast<std::size_t>(c.slot)];
    if (source.mainVoice < 0) {
        return;
    }
    Voice& v = voices_[static_cast<std::size_t>(source.mainVoice)];
    const double last = std::max<double>(0.0, static_cast<double>(v.clip->Samples() - 1));
    const double target = std::clamp(c.seconds * v.clip->SampleRate(), 0.0, last);
    const bool sounding = v.started && !v.held && !v.finished && !v.stopping;
    if (sounding) {
        const int tailIndex = AllocateVoice();
        // Without a spare voice the old position is cut off, but the new one still fades in.
        if (tailIndex >= 0) {
            // The old position fades out on a copy: a jump without a click. The copy reads the clip too,
            // which the main thread learns before any release of it.
            Voice& tail = voices_[static_cast<std::size_t>(tailIndex)];
            tail = v;
            Detach(tail);
            // Taking the place of a tail has already pushed one ClipReleased, so a seek can use
            // both reserved events.
            events_.Push({AudioEvent::Type::ClipRetained, c.slot, 0, 0, v.clip});
        }
        v.fade.Snap(0);
        if (v.pausing) {
            // Paused at once at the new position; the copy carries the fade-out.
            v.pausing = false;
            v.held = true;
        } else {
            v.fade.To(1, kStartFadeFrames);
        }
    } else if (!v.started) {
        // The play begins at the new position: inside the waveform it fades in, as a start there would.
        if (target > 0) {
            v.fade.Snap(0);
            v.fade.To(1, kStartFadeFrames);
        } else {
            v.fade.Snap(1);
        }
    }
    // Set last, so that the copy above was taken at the old position.
    v.position = target;
}

// Searches round-robin from just after the last voice handed out. The result is not marked active,
// so the caller must fill it before allocating again. Returns -1 if no voice is free and no tail
// can be retired.
int AudioRenderer::AllocateVoice()
{
    for (int k = 0; k < kMaxVoices; ++k) {
        const int index = (nextVoice_ + k) % kMaxVoices;
        if (!voices_[static_cast<std::size_t>(index)].active) {
            nextVoice_ = (index + 1) % kMaxVoices;
            return index;
        }
    }
    // All taken: a voice that is fading out anyway makes room.
    for (int index = 0; index < kMaxVoices; ++index) {
        if (voices_[static_cast<std::size_t>(index)].role == Role::Tail && TryRetire(index)) {
            return index;
        }
    }
    return -1;
}

// Gain and pitch stop where they are, since the slot may soon carry other settings. A caller that
// detaches the main voice must also reset `mainVoice`.
void AudioRenderer::Detach(Voice& v)
{
    v.role = Role::Tail;
    v.gain.Freeze();
    v.pitch.Freeze();
    if (!v.started || v.held) {
        // It is silent, so there is nothing to fade; RenderVoice retires it on its next pass.
        v.finished = true;
    } else {
        BeginStop(v);
    }
}

// A fade already heading for 0 is not restarted, because AudioRamp::To ignores an unchanged
// target. A voice caught while pausing therefore finishes the same fade as a stop.
void AudioRenderer::BeginStop(Voice& v)
{
    v.stopping = true;
    v.pausing = false;
    v.fade.To(0, kStopFadeFrames);
}

bool AudioRenderer::TryRetire(int index)
{
    Voice& v = voices_[static_cast<std::size_t>(index)];
    // Room for everything the voice must report is checked before the first push. If it is short,
    // the voice stays active and RenderVoice tries again in a later chunk.
    const std::size_t needed = v.role == Role::Tail ? 1 : 2;
    if (events_.FreeSpace() < needed) {
        return false;
    }
    if (v.role == Role::Main) {
        events_.Push({AudioEvent::Type::VoiceEnded, v.slot, v.playId, 0, nullptr});
        Source& source = sources_[static_cast<std::size_t>(v.slot)];
        // Unlinked before the voice is reset, or PublishPositions would read a cleared or reused
        // voice.
        if (source.mainVoice == index) {
            source.mainVoice = -1;
        }
    } else if (v.role == Role::OneShot) {
        events_.Push({AudioEvent::Type::OneShotEnded, v.slot, 0, v.epoch, nullptr});
    }
    events_.Push({AudioEvent::Type::ClipReleased, v.slot, 0, 0, v.clip});
    v = Voice{};
    return true;
}

// Clears a bus on its first use in a chunk, so idle groups cost no clearing or mixing. An unknown
// group falls back to the direct bus.
float* AudioRenderer::Bus(int group)
{
    const int index =
        group >= 0 && group < groupCount_ && groups_[static_cast<std::size_t>(group)].used ? group : kDirectBus;
    Group& g = groups_[static_cast<std::size_t>(index)];
    float* bus = buses_.data() + static_cast<std::ptrdiff_t>(index) * kChunkFrames * kChannels;
    if (!g.hasSignal) {
        std::memset(bus, 0, sizeof(float) * kChunkFrames * kChannels);
        g.hasSignal = true;
    }
    return bus;
}

void AudioRenderer::RenderChunk(float* out, int n)
{
    // Levels are taken at the chunk's end, because the gain is interpolated across the chunk to
    // arrive there.
    const std::int64_t chunkEnd = frame_ + n;
    for (int g = 0; g < groupCount_; ++g) {
        Group& group = groups_[static_cast<std::size_t>(g)];
        group.hasSignal = false;
        if (!group.used) {
            continue;
        }
        // The level follows its trajectory exactly; a jump (a parameter set or cleared) is slowed to a
        // ramp of about kSmoothFrames so it does not click.
        const float start = group.gain;
        const float target = DbToGain(group.LevelDb(chunkEnd));
        if (target != group.lastTarget) {
            // A new target sets the pace: the whole way, up or down, in about kSmoothFrames.
            group.slewPerFrame = std::max(std::fabs(start), std::fabs(target)) / kSmoothFrames;
            group.lastTarget = target;
        }
        // Going from gain 1 to 0, the pace is 1/240 per frame, so a 64-frame chunk moves by at
        // most 0.267 and ends at about 0.733. The fourth chunk reaches 0.
        const float maxStep = group.slewPerFrame * static_cast<float>(n);
        chunkStartGain_[static_cast<std::size_t>(g)] = start;
        group.gain = start + std::clamp(target - start, -maxStep, maxStep);
    }
    // Reset apart from the others, as its index lies beyond any group the loop visits.
    groups_[kDirectBus].hasSignal = false;

    // While the output is held, voices neither advance nor retire, but the clock and the group
    // levels move on.
    if (!outputHeld_) {
        for (int i = 0; i < kMaxVoices; ++i) {
            if (voices_[static_cast<std::size_t>(i)].active) {
                RenderVoice(i, frame_, n);
            }
        }
    }

    // Children were created after their parents, so folding from the last group up reaches the master.
    for (int g = groupCount_ - 1; g >= 1; --g) {
        Group& group = groups_[static_cast<std::size_t>(g)];
        if (!group.used || !group.hasSignal) {
            continue;
        }
        const float* bus = buses_.data() + static_cast<std::ptrdiff_t>(g) * kChunkFrames * kChannels;
        // Fetched through Bus so that a parent with no voices of its own is cleared before its
        // first child is added.
        float* parent = Bus(group.parent);
        const float g0 = chunkStartGain_[static_cast<std::size_t>(g)];
        MixLoops::AddRamped(bus, parent, g0, (group.gain - g0) / static_cast<float>(n), n);
    }

    std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(n) * kChannels);
    if (groupCount_ > 0 && groups_[0].hasSignal) {
        const float* bus = buses_.data();
        const float g0 = chunkStartGain_[0];
        // Into the cleared output: the same as writing it.
        MixLoops::AddRamped(bus, out, g0, (groups_[0].gain - g0) / static_cast<float>(n), n);
    }
    // Added at unity: no group level applies to sources outside the mixer.
    if (groups_[kDirectBus].hasSignal) {
        const float* bus = buses_.data() + static_cast<std::ptrdiff_t>(kDirectBus) * kChunkFrames * kChannels;
        for (int i = 0; i < n * kChannels; ++i) {
            out[i] += bus[i];
        }
    }

    // Skipped at rest at full level. The exact comparison works because a ramp lands on its target
    // exactly.
    if (outputFade_.value != 1.0f || outputFade_.remaining > 0) {
        for (int f = 0; f < n; ++f) {
            const float gain = outputFade_.Next();
            out[2 * f] *= gain;
            out[2 * f + 1] *= gain;
        }
        if (outputFade_.remaining == 0 && outputFade_.value == 0.0f) {
            // Faded out: the voices stand still until the output resumes.
            outputHeld_ = true;
        }
    }
    // Runs after the fade and on silent chunks too, so the limiter is fed the output without gaps.
    limiter_.Process(out, n);
}

void AudioRenderer::RenderVoice(int index, std::int64_t chunkStart, int n)
{
    Voice& v = voices_[static_cast<std::size_t>(index)];
    // Reached by voices that ended without being mixed, and by those whose retirement had to wait
    // for room in the event queue.
    if (v.finished) {
        TryRetire(index);
        return;
    }
    // Comes before the start test, so a voice held past its start frame begins in the first chunk
    // after its release.
    if (v.held) {
        return;
    }
    // Tails are left out because their slot may already belong to another sound.
    if (v.role != Role::Tail) {
        const Source& source = sources_[static_cast<std::size_t>(v.slot)];
        v.gain.To(source.volume * v.scale, kSmoothFrames);
        v.pitch.To(source.pitch, kSmoothFrames);
        v.group = source.group;
        if (v.role == Role::Main) {
            v.loop = source.loop;
        }
    }
    int f = 0;
    if (!v.started) {
        // The end came before the voice ever started, so it makes no sound but still reports its
        // end.
        if (v.endFrame <= chunkStart) {
            v.finished = true;
            TryRetire(index);
            return;
        }
        if (v.startFrame >= chunkStart + n) {
            return;
        }
        // A start at frame 1010 in a chunk beginning at 1000 gives offset 10; a start already past
        // gives 0.
        f = static_cast<int>(std::max<std::int64_t>(0, v.startFrame - chunkStart));
        v.started = true;
    }
    float* bus = Bus(v.group);
    // Splits the chunk at the scheduled end. With the chunk at 1000 and the end at 1030, the first
    // pass mixes up to offset 30; the second finds the end reached, begins the stop and mixes the
    // fade over the rest. The fade thus runs after the end frame, not before it.
    while (f < n && !v.finished && !v.held) {
        int until = n;
        if (!v.stopping && v.endFrame < chunkStart + n) {
            const auto endAt = static_cast<int>(std::max<std::int64_t>(f, v.endFrame - chunkStart));
            if (endAt <= f) {
                BeginStop(v);
            } else {
                until = endAt;
            }
        }
        f = v.Mix(bus, f, until);
    }
    if (v.finished) {
        TryRetire(index);
    }
}

// The writing half of ReadPosition. A slot without a main voice is skipped and keeps its last
// published pair.
void AudioRenderer::PublishPositions()
{
    for (int slot = 0; slot < kMaxSources; ++slot) {
        const Source& source = sources_[static_cast<std::size_t>(slot)];
        if (!source.open || source.mainVoice < 0) {
            continue;
        }
        const Voice& v = voices_[static_cast<std::size_t>(source.mainVoice)];
        PublishedPosition& p = positions_[static_cast<std::size_t>(slot)];
        // Relaxed is enough, as only this thread writes the version. It goes from 4 to 5 while the
        // pair is being written, then to 6.
        const std::uint32_t version = p.version.load(std::memory_order_relaxed);
        // Release stores: a reader that sees the new data also sees the odd version before it.
        p.version.store(version + 1, std::memory_order_relaxed);
        p.playId.store(v.playId, std::memory_order_release);
        // The position counts clip samples, so the clip's own rate turns it into seconds: 22050 at
        // 44100 Hz is 0.5.
        p.seconds.store(v.position / v.clip->SampleRate(), std::memory_order_release);
        p.version.store(version + 2, std::memory_order_release);
    }
}

} // namespace Platform
