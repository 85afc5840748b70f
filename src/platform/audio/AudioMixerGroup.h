#pragma once

#include <cstdint>
#include <string>

namespace Platform {

class AudioMixer;

/// One group of the mixer's tree: its sources and child groups sum into it, its level (in dB: 0 the
/// normal level, -80 silence) scales the sum, and the result goes to the parent. The master has no parent.
/// Owned by its mixer, which never removes it, so a pointer to a group stays valid for the mixer's life.
/// Main thread only.
class AudioMixerGroup {
public:
    class Key {
        friend class AudioMixer;
        explicit Key() = default;
    };
    AudioMixerGroup(Key, AudioMixer& mixer, std::string name, AudioMixerGroup* parent, int index, float volumeDb);
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& Name() const { return name_; }
    AudioMixerGroup* Parent() const { return parent_; }
    AudioMixer& Mixer() const { return mixer_; }
    /// Position in the mixer; parents come before their children.
    int Index() const { return index_; }
    /// The level the mixer was built with; snapshots that say nothing of this group use it.
    float DefaultVolume() const { return defaultVolume_; }
    /// The level now, in dB: an exposed parameter's value while one is set, else the snapshots' level
    /// (which moves during a transition).
    float Volume() const;

private:
    friend class AudioMixer;

    /// The snapshots' level at an output frame.
    float SnapshotVolume(std::int64_t frame) const;

    AudioMixer& mixer_;
    std::string name_;
    AudioMixerGroup* parent_;
    int index_;
    float defaultVolume_;
    // The renderer's trajectory, mirrored so reads need not ask the audio thread.
    float fromDb_;
    float toDb_;
    std::int64_t rampStart_ = 0;
    std::int64_t rampEnd_ = 0;
    bool overridden_ = false;
    float overrideDb_ = 0;
};

} // namespace Platform
