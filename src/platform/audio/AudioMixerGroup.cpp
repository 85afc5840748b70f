/*
 * Works out a group's present level from the main thread's own copy of its ramp and override.
 */
#include "platform/audio/AudioMixerGroup.h"

#include "platform/audio/AudioMixer.h"

namespace Platform {

AudioMixerGroup::AudioMixerGroup(Key, AudioMixer& mixer, std::string name, AudioMixerGroup* parent, int index,
                                 float volumeDb)
    : mixer_(mixer),
      name_(std::move(name)),
      parent_(parent),
      index_(index),
      defaultVolume_(volumeDb),
      fromDb_(volumeDb),
      toDb_(volumeDb)
{ }

float AudioMixerGroup::Volume() const { return overridden_ ? overrideDb_ : SnapshotVolume(mixer_.Now()); }

float AudioMixerGroup::SnapshotVolume(std::int64_t frame) const
{
    // Tested first, so a ramp of no length gives its target and the division below never meets a
    // zero span.
    if (frame >= rampEnd_) {
        return toDb_;
    }
    if (frame <= rampStart_) {
        return fromDb_;
    }
    const double t = static_cast<double>(frame - rampStart_) / static_cast<double>(rampEnd_ - rampStart_);
    return fromDb_ + static_cast<float>(t) * (toDb_ - fromDb_);
}

} // namespace Platform
