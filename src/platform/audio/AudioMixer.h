#pragma once

#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioMixerSnapshot.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class AudioCommandSender;

/// Audio layer: mixer, the main-thread half of mixing, owned by the audio engine; its audio-thread half is
/// the renderer.
///
/// The engine's mixer: a tree of groups under "Master", float parameters exposed under a name and bound to
/// a group's level, and snapshots. A parameter that is set overrides the snapshots for its group until it
/// is cleared. Level changes reach the renderer with the next action or engine Update (see AudioEngine);
/// transitions are sent at once and run on the audio clock, sample by sample. Main thread only.
class AudioMixer {
public:
    static constexpr float kMinVolume = -80.0f;
    static constexpr float kMaxVolume = 20.0f;

    explicit AudioMixer(AudioCommandSender& sender);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    AudioMixerGroup& Master() { return *groups_.front(); }
    /// A new group under `parent` at `volumeDb`; nullptr (and an error logged) if the mixer is full.
    AudioMixerGroup* CreateGroup(std::string name, AudioMixerGroup& parent, float volumeDb = 0.0f);
    /// The first group of that name, or nullptr.
    AudioMixerGroup* FindGroup(std::string_view name) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return groups_; }

    /// Exposes the group's level as a float parameter; false if the name is taken or the group belongs
    /// to another mixer.
    bool ExposeParameter(std::string name, AudioMixerGroup& group);
    /// Sets an exposed parameter (clamped to -80 ... 20 dB); false if there is none of that name.
    bool SetFloat(std::string_view name, float value);
    /// Reads an exposed parameter's current value; false if there is none of that name.
    bool GetFloat(std::string_view name, float& value) const;
    /// Hands the parameter back to the snapshots; false if there is none of that name.
    bool ClearFloat(std::string_view name);

    AudioMixerSnapshot& CreateSnapshot(std::string name);
    /// The first snapshot of that name, or nullptr.
    AudioMixerSnapshot* FindSnapshot(std::string_view name) const;
    /// Moves every group, over `timeToReach` seconds, to the weighted mean of the snapshots' levels.
    /// Does nothing (with a warning) if the lists differ in length, a snapshot belongs to another mixer or
    /// the weights do not add up to more than zero.
    void TransitionToSnapshots(std::span<const AudioMixerSnapshot* const> snapshots, std::span<const float> weights,
                               float timeToReach);

private:
    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
    };

    const Parameter* FindParameter(std::string_view name) const;
    friend class AudioMixerGroup;
    std::int64_t Now() const;

    AudioCommandSender& sender_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
    std::vector<Parameter> parameters_;
};

} // namespace Platform
