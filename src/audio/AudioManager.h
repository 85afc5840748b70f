#pragma once

#include "audio/AudioNames.h"
#include "audio/AudioSoundsGroup.h"
#include "audio/SoundVariants.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioMixerSnapshot;
} // namespace Platform

namespace Quorvel::Audio {

struct AudioMixerGroupContainer {
    AudioMixerGroupsNames audioMixerGroupName = AudioMixerGroupsNames::NONE;
    Platform::AudioMixerGroup* audioMixerGroup = nullptr;
};

/// A source the manager creates when it is made.
struct AudioSourceContainer {
    AudioSourceNames audioSourceName = AudioSourceNames::Music;
    AudioMixerGroupsNames audioMixerGroupName = AudioMixerGroupsNames::NONE;
};

struct SnapshotContainer {
    SnapshotsNames snapshotName = SnapshotsNames::DefaultString;
    Platform::AudioMixerSnapshot* snapshot = nullptr;
};

/// Audio layer: app manager, between the guitar above and the engine below.
///
/// The app's front end over the engine's audio, keyed by name: it owns the app's audio sources, knows
/// the mixer with its groups, exposed parameters and snapshots, and keeps the loaded clips in named
/// groups. One lives for the whole run, made from its template on first use. Failures are logged and
/// change nothing. Main thread only.
class AudioManager : public Platform::Component {
public:
    /// Each value's name is the name of an exposed float parameter of the mixer.
    enum class AudioMixerParameters : std::int32_t {
        MasterVolume = 0,
        GuitarVolume = 1,
        String0Volume = 2,
        String1Volume = 3,
        String2Volume = 4,
        String3Volume = 5,
        String4Volume = 6,
        String5Volume = 7,
    };

    static constexpr std::string_view PREFAB_PATH = "Audio/AudioManager/AudioManager";
    static constexpr std::string_view AUDIO_SOURCE_GROUPS_PATH = "Audio/AudioSourceGroups/";

    /// The single manager. Not a plain read: the first call builds it from the template and names it
    /// "AudioManager"; nullptr (with an error) when the template is missing.
    static AudioManager* Instance();
    /// The folders a group's clips come from: the folder's variant sub-folders "1", "2", ... (each holding
    /// clips) where it has them, else the folder itself.
    static std::vector<std::string> VariantFolders(const std::string& folderPath);

    // Set in the template.
    Platform::AudioMixer* audioMixer = nullptr;
    std::vector<AudioMixerGroupContainer> audioMixerGroupsList;
    std::vector<AudioSourceContainer> audioSourceConstructorsList;
    std::vector<SnapshotContainer> snapshotsList;

    // Lookup
    /// The source registered under the name; nullptr, with an error, when there is none.
    Platform::AudioSource* GetAudioSource(AudioSourceNames audioSourceName);
    /// The clip playable under the name; nullptr, with a warning, when it is not loaded.
    std::shared_ptr<const Platform::AudioClip> GetAudioClip(SoundNames soundName) const;
    /// The loaded group; nullptr, with a warning, when it is not loaded.
    AudioSoundsGroup* GetAudioSoundsGroup(AudioSoundsGroupNames groupName) const;
    bool IsAudioSourceGroupLoaded(AudioSoundsGroupNames groupName) const;
    Platform::AudioMixer* GetAudioMixer() const { return audioMixer; }
    /// The group of the first list entry with that name, or nullptr.
    Platform::AudioMixerGroup* GetAudioMixerGroup(AudioMixerGroupsNames name) const;
    /// The snapshot of the first list entry with that name, or nullptr.
    Platform::AudioMixerSnapshot* GetAudioMixerSnapshot(SnapshotsNames name) const;

    // Groups of sounds
    /// Loads the group from the template at AUDIO_SOURCE_GROUPS_PATH + its name, now or in a later frame.
    void LoadAudioSourceGroup(AudioSoundsGroupNames groupName, bool isLoadAsync = false);
    /// Builds the group from every clip in a resource folder.
    void LoadAudioSourceGroup(const std::string& folderPath, AudioSoundsGroupNames groupName);
    /// As the folder form, but where the engine loads in the background (the windowed app) the group is
    /// registered at once, empty, and fills as its clips arrive from the loader thread; until then a
    /// play of one of its sounds is skipped with a warning.
    void LoadAudioSourceGroupInBackground(const std::string& folderPath, AudioSoundsGroupNames groupName);
    /// Builds the group from the one clip at a resource path.
    void LoadSingleAudioSourceGroup(const std::string& audioClipPath, AudioSoundsGroupNames groupName);
    /// Unloads the group and forgets its sounds; with `triggerUnloadUnusedAssets` the clips nothing else
    /// holds are released in the next frame.
    void UnloadAudioSourceGroup(AudioSoundsGroupNames groupName, bool triggerUnloadUnusedAssets = true);

    // Sources
    /// Creates a source routed to the named mixer group (`NONE`: straight to the output).
    void CreateAudioSource(AudioSourceNames audioSourceName, AudioMixerGroupsNames audioMixerGroupsName);
    void CreateAudioSources(std::span<const AudioSourceNames> audioSourceNames,
                            AudioMixerGroupsNames audioMixerGroupsName);

    // Playing
    /// Plays the sound on the source from `startTime` seconds into the clip at `volume` (0 to 1),
    /// restarting the source if it plays.
    void Play(SoundNames soundName, AudioSourceNames audioSourceName, float startTime = 0, float volume = 1);
    /// Plays the clip once over whatever the source plays, keeping the source's own clip.
    void PlayOneShot(SoundNames soundName, AudioSourceNames audioSourceName);
    void PlayDelayed(SoundNames soundName, AudioSourceNames audioSourceName, float delay);
    /// Starts the source's clip when the audio clock reaches `time`.
    void PlayScheduled(AudioSourceNames audioSourceName, double time);
    void PlayScheduled(AudioSourceNames audioSourceName, double time, SoundNames soundName);
    /// Plays the sound from its start at `volume` when the audio clock reaches `time` (at once when that
    /// has passed). The volume applies from now on.
    void PlayScheduled(AudioSourceNames audioSourceName, double time, SoundNames soundName, float volume);
    /// The audio clock in seconds.
    static double DspTime();
    void SetScheduledStartTime(AudioSourceNames audioSourceName, double time);
    void SetScheduledEndTime(AudioSourceNames audioSourceName, double time);
    /// The playback-rate factor (1 unchanged).
    void SetPitch(AudioSourceNames audioSourceName, float pitch);
    void Stop(AudioSourceNames audioSourceName);
    void Pause(AudioSourceNames audioSourceName);
    void UnPause(AudioSourceNames audioSourceName);
    void StopAllAudioSources();
    /// Pauses or resumes all of the app's audio output at once.
    void PauseAllSounds();
    void ResumeAllSounds();

    // Mixer
    bool AudioMixerSetParameter(AudioMixerParameters parameter, float value);
    /// Hands the parameter back to the mixer's snapshots.
    bool AudioMixerClearParameter(AudioMixerParameters parameter);
    bool AudioMixerGetParameterValue(AudioMixerParameters parameter, float& value) const;
    void TransitionTo(SnapshotsNames snapshotName, float timeToReach);
    /// Moves the mixer to the weighted blend of the snapshots over `timeToReach` seconds.
    void TransitionToSnapshots(std::span<const SnapshotsNames> snapshots, std::span<const float> weights,
                               float timeToReach);

protected:
    void Awake() override;

private:
    struct ClassState : Platform::Service {
        Platform::Ref<AudioManager> instance;
    };
    static ClassState& State();

    struct LoadedGroup {
        AudioSoundsGroupNames name;
        Platform::Ref<AudioSoundsGroup> group;
        std::vector<std::uint64_t> loads; // background loads still running, one per variant folder
        std::vector<SoundNames> loading;  // the sounds it has still to bring
    };

    /// The source under the name, or nullptr with the missing-key error.
    Platform::AudioSource* Source(AudioSourceNames name);
    /// The sound's clip whose turn it is (of its variants), or nullptr with the missing-key error.
    std::shared_ptr<const Platform::AudioClip> Clip(SoundNames name);
    bool WarnIfLoaded(AudioSoundsGroupNames groupName) const;
    /// Whether a background load of a group is still to bring the sound.
    bool IsStillLoading(SoundNames name) const;
    void AddLoadedTemplate(const Platform::Template& source);
    /// Makes an empty group object under the manager.
    AudioSoundsGroup& CreateGroup(AudioSoundsGroupNames groupName);
    void AddSound(AudioSoundsGroup& group, std::shared_ptr<const Platform::AudioClip> clip);
    void RegisterGroup(AudioSoundsGroupNames groupName, AudioSoundsGroup& group);
    void RebuildSoundsTable();
    Platform::Task LoadTemplateAsync(std::string path);
    Platform::Task UnloadUnusedAssets(Platform::Ref<Platform::GameObject> doomed);

    std::map<AudioSourceNames, Platform::AudioSource> audioSourcesTable;
    // In the order of loading.
    std::vector<LoadedGroup> soundsGroupsTable;
    SoundVariants soundsTable;
};

std::string ToString(AudioManager::AudioMixerParameters value);

} // namespace Quorvel::Audio
