#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Platform {

class AudioMixer;
class AudioMixerGroup;

/// A stored set of group levels of one mixer. The mixer moves to a snapshot (or a weighted blend of
/// several) over a given time; groups whose level an exposed parameter has set keep that value until it is
/// cleared. Changing a snapshot's values takes effect at the next transition. Main thread only.
class AudioMixerSnapshot {
public:
    class Key {
        friend class AudioMixer;
        explicit Key() = default;
    };
    AudioMixerSnapshot(Key, AudioMixer& mixer, std::string name);
    AudioMixerSnapshot(const AudioMixerSnapshot&) = delete;
    AudioMixerSnapshot& operator=(const AudioMixerSnapshot&) = delete;

    const std::string& Name() const { return name_; }
    AudioMixer& Mixer() const { return mixer_; }
    /// Stores the group's level in dB (clamped to -80 ... 20).
    void SetGroupVolume(const AudioMixerGroup& group, float volumeDb);
    /// The stored level, or the group's default level if this snapshot has none for it.
    float GroupVolume(const AudioMixerGroup& group) const;
    /// Moves the mixer to this snapshot over `timeToReach` seconds.
    void TransitionTo(float timeToReach) const;

private:
    AudioMixer& mixer_;
    std::string name_;
    std::vector<std::optional<float>> volumes_; // by group index
};

} // namespace Platform
