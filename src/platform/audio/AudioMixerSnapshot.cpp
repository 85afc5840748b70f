/*
 * Keeps optional levels in a vector by group index and falls back to the group's default where
 * none is stored.
 */
#include "platform/audio/AudioMixerSnapshot.h"

#include "platform/audio/AudioMixer.h"

#include <algorithm>

namespace Platform {

AudioMixerSnapshot::AudioMixerSnapshot(Key, AudioMixer& mixer, std::string name) : mixer_(mixer), name_(std::move(name))
{ }

void AudioMixerSnapshot::SetGroupVolume(const AudioMixerGroup& group, float volumeDb)
{
    if (&group.Mixer() != &mixer_) {
        return;
    }
    const auto index = static_cast<std::size_t>(group.Index());
    // Grows on demand, so groups created after the snapshot can be stored too; skipped entries
    // stay empty and read as the default.
    if (volumes_.size() <= index) {
        volumes_.resize(index + 1);
    }
    volumes_[index] = std::clamp(volumeDb, AudioMixer::kMinVolume, AudioMixer::kMaxVolume);
}

float AudioMixerSnapshot::GroupVolume(const AudioMixerGroup& group) const
{
    const auto index = static_cast<std::size_t>(group.Index());
    if (&group.Mixer() == &mixer_ && index < volumes_.size() && volumes_[index]) {
        return *volumes_[index];
    }
    return group.DefaultVolume();
}

void AudioMixerSnapshot::TransitionTo(float timeToReach) const
{
    // With a single weight of 1 the weighted mean is this snapshot's own levels.
    const AudioMixerSnapshot* self = this;
    const float weight = 1.0f;
    mixer_.TransitionToSnapshots({&self, 1}, {&weight, 1}, timeToReach);
}

} // namespace Platform
