/*
 * Keeps the main thread's copy of the group tree, the exposed parameters and the snapshots, and
 * sends the renderer a command for each change of a group. A group's place in the vector is the
 * number both sides know it by, so groups are only ever appended and a parent precedes its
 * children. A set parameter is stored beside the snapshot level, not over it. A transition writes
 * a ramp into each group and sends the same ramp, so both sides compute the same course.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioCommandSender.h"
#include "platform/audio/AudioRenderer.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Platform {

AudioMixer::AudioMixer(AudioCommandSender& sender) : sender_(sender)
{
    // The master takes index 0, which Master() and the renderer's last mixing step both rely on.
    groups_.push_back(std::make_unique<AudioMixerGroup>(AudioMixerGroup::Key{}, *this, "Master", nullptr, 0, 0.0f));
    AudioCommand command;
    command.type = AudioCommand::Type::AddGroup;
    command.group = 0;
    command.parent = -1;
    sender_.Send(command);
}

std::int64_t AudioMixer::Now() const { return sender_.Now(); }

AudioMixerGroup* AudioMixer::CreateGroup(std::string name, AudioMixerGroup& parent, float volumeDb)
{
    // Groups are sent by index, so a parent from another mixer would name an unrelated group here.
    if (&parent.Mixer() != this) {
        Log::Error("Mixer group " + name + ": its parent belongs to another mixer");
        return nullptr;
    }
    if (groups_.size() >= static_cast<std::size_t>(AudioRenderer::kMaxGroups)) {
        Log::Error("Mixer group " + name + " not created: a mixer holds at most " +
                   std::to_string(AudioRenderer::kMaxGroups) + " groups");
        return nullptr;
    }
    // Clamped before the group and the command are made, so both sides start from the same level.
    volumeDb = std::clamp(volumeDb, kMinVolume, kMaxVolume);
    // The size before the append is the new index: the first group after the master gets 1.
    const auto index = static_cast<int>(groups_.size());
    groups_.push_back(
        std::make_unique<AudioMixerGroup>(AudioMixerGroup::Key{}, *this, std::move(name), &parent, index, volumeDb));
    AudioCommand command;
    command.type = AudioCommand::Type::AddGroup;
    command.group = index;
    command.parent = parent.Index();
    command.value = volumeDb;
    sender_.Send(command);
    return groups_.back().get();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const
{
    for (const auto& group : groups_) {
        if (group->Name() == name) {
            return group.get();
        }
    }
    return nullptr;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const
{
    for (const Parameter& parameter : parameters_) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

bool AudioMixer::ExposeParameter(std::string name, AudioMixerGroup& group)
{
    // Lookup takes the first match, so a second entry of the same name could never be reached. One
    // group may have several names, which then share its single override.
    if (&group.Mixer() != this || FindParameter(name)) {
        return false;
    }
    parameters_.push_back({std::move(name), &group});
    return true;
}

bool AudioMixer::SetFloat(std::string_view name, float value)
{
    const Parameter* parameter = FindParameter(name);
    // A NaN would pass through the clamp below, so it is refused before anything changes.
    if (!parameter || !std::isfinite(value)) {
        return false;
    }
    AudioMixerGroup& group = *parameter->group;
    // The ramp fields stay as they are: a transition goes on beneath the override, and ClearFloat
    // returns to wherever it has got to.
    group.overridden_ = true;
    group.overrideDb_ = std::clamp(value, kMinVolume, kMaxVolume);
    AudioCommand command;
    command.type = AudioCommand::Type::OverrideGroup;
    command.group = group.Index();
    command.value = group.overrideDb_;
    sender_.Send(command);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const
{
    const Parameter* parameter = FindParameter(name);
    if (!parameter) {
        return false;
    }
    value = parameter->group->Volume();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name)
{
    const Parameter* parameter = FindParameter(name);
    if (!parameter) {
        return false;
    }
    AudioMixerGroup& group = *parameter->group;
    group.overridden_ = false;
    AudioCommand command;
    command.type = AudioCommand::Type::ClearGroupOverride;
    command.group = group.Index();
    sender_.Send(command);
    return true;
}

AudioMixerSnapshot& AudioMixer::CreateSnapshot(std::string name)
{
    snapshots_.push_back(std::make_unique<AudioMixerSnapshot>(AudioMixerSnapshot::Key{}, *this, std::move(name)));
    return *snapshots_.back();
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const
{
    for (const auto& snapshot : snapshots_) {
        if (snapshot->Name() == name) {
            return snapshot.get();
        }
    }
    return nullptr;
}

void AudioMixer::TransitionToSnapshots(std::span<const AudioMixerSnapshot* const> snapshots,
                                       std::span<const float> weights, float timeToReach)
{
    if (snapshots.size() != weights.size()) {
        Log::Warning("Snapshot transition ignored: " + std::to_string(snapshots.size()) + " snapshots but " +
                     std::to_string(weights.size()) + " weights");
        return;
    }
    // All entries are checked before the first group is touched, so a refused call leaves no
    // half-made transition. Negative weights count as zero.
    float total = 0;
    for (std::size_t i = 0; i < snapshots.size(); ++i) {
        if (!snapshots[i] || &snapshots[i]->Mixer() != this) {
            Log::Warning("Snapshot transition ignored: a snapshot is missing or belongs to another mixer");
            return;
        }
        total += std::max(0.0f, weights[i]);
    }
    // Empty lists end here too, which keeps the division by the total below valid.
    if (!(total > 0)) {
        Log::Warning("Snapshot transition ignored: the weights add up to nothing");
        return;
    }
    const std::int64_t now = Now();
    // A time of zero or less gives 0 frames, so the new level holds from the current frame on.
    const auto frames = static_cast<std::int64_t>(
        std::llround(std::max(0.0, static_cast<double>(timeToReach)) * AudioRenderer::kSampleRate));
    for (const auto& group : groups_) {
        // The mean is taken in dB, not in gain: weights 1 and 3 on levels -20 and 0 give (-20 + 0)
        // / 4 = -5 dB.
        float level = 0;
        for (std::size_t i = 0; i < snapshots.size(); ++i) {
            level += std::max(0.0f, weights[i]) * snapshots[i]->GroupVolume(*group);
        }
        level /= total;
        // Read before the other ramp fields change, since SnapshotVolume depends on them. A
        // transition that interrupts another thus starts from the level reached so far.
        group->fromDb_ = group->SnapshotVolume(now);
        group->toDb_ = level;
        group->rampStart_ = now;
        group->rampEnd_ = now + frames;
        AudioCommand command;
        command.type = AudioCommand::Type::RampGroup;
        command.group = group->Index();
        command.value = level;
        command.frame = frames;
        sender_.Send(command);
    }
    sender_.Publish();
}

} // namespace Platform
