/*
 * Plays named sounds on named audio sources and loads the clips they need in groups. The first
 * Instance call builds the manager from a template, and its Awake creates the listed sources. A
 * loader puts a group's clips under the manager's object, registers the group and rebuilds the
 * sound table from the list of groups. Play calls that name a sound look up the source and the
 * clip and drop the request when either is missing, so a group must be loaded before its sounds
 * are heard. Background loads and unloading find their group through the same list, and mixer
 * parameters are addressed by their text.
 */
#include "audio/AudioManager.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace Quorvel::Audio {

namespace {

constexpr std::string_view ObjectName = "AudioManager";

// ToString picks from this list by the enumerator's number, and the mixer is asked for a parameter
// by the resulting text. The order must therefore follow the enumerators, and a changed text
// addresses another parameter.
constexpr std::array<std::string_view, 8> ParameterNames{
    "MasterVolume",  "GuitarVolume",  "String0Volume", "String1Volume",
    "String2Volume", "String3Volume", "String4Volume", "String5Volume",
};

} // namespace

// A value outside the list gives its number as text instead of reading past the end: 2 gives
// "String0Volume", 8 gives "8". The signed 64-bit index lets the one check catch negative values
// too.
std::string ToString(AudioManager::AudioMixerParameters value)
{
    const auto index = static_cast<std::int64_t>(value);
    if (index < 0 || index >= static_cast<std::int64_t>(ParameterNames.size())) {
        return std::to_string(index);
    }
    return std::string(ParameterNames[static_cast<std::size_t>(index)]);
}

// ------------------------------------------------------------------------------------------ creation

AudioManager::ClassState& AudioManager::State() { return Platform::Engine::Get().GetService<ClassState>(); }

// Returns the live manager if there is one, else builds it from the template. A failure leaves the
// shared reference empty, so the next call tries again and logs again; callers must be ready for
// nullptr.
AudioManager* AudioManager::Instance()
{
    auto& state = State();
    if (auto* live = state.instance.Get()) {
        return live;
    }
    const auto* source = Platform::Resources::LoadTemplate(std::string(PREFAB_PATH));
    if (!source) {
        Platform::Log::Error("AudioManager prefab not found in resources path: " + std::string(PREFAB_PATH));
        return nullptr;
    }
    // Its creation step runs inside Instantiate.
    auto& object = Platform::Engine::Get().Instantiate(*source);
    object.SetName(std::string(ObjectName));
    // Awake has normally set this already. Assigning the component that was found also covers a
    // template without an AudioManager: the reference is then empty, and the check below removes
    // the useless object.
    state.instance = object.GetComponent<AudioManager>();
    if (!state.instance) {
        Platform::Log::Error("The template " + std::string(PREFAB_PATH) + " holds no AudioManager");
        Platform::Engine::Get().Destroy(object);
    }
    return state.instance.Get();
}

// Takes the shared reference only when it is free, so a further manager does not displace the
// first. Because this runs inside Instantiate, the reference is set before the sources are made,
// and the sources exist by the time Instance returns.
void AudioManager::Awake()
{
    auto& state = State();
    if (!state.instance) {
        state.instance = this;
    }
    Platform::Engine::Get().DontDestroyOnLoad(GetGameObject());
    for (const auto& entry : audioSourceConstructorsList) {
        CreateAudioSource(entry.audioSourceName, entry.audioMixerGroupName);
    }
}

// -------------------------------------------------------------------------------------------- lookup

Platform::AudioSource* AudioManager::Source(AudioSourceNames name)
{
    const auto it = audioSourcesTable.find(name);
    if (it == audioSourcesTable.end()) {
        Platform::Log::Error("The given key was not present in the audioSourcesTable dictionary: " + ToString(name));
        return nullptr;
    }
    // The table keeps ownership; callers get a pointer to its entry and must not delete it.
    return &it->second;
}

std::shared_ptr<const Platform::AudioClip> AudioManager::Clip(SoundNames name)
{
    // Playing asks the table for the Next clip of the name, while GetAudioClip asks for the First,
    // so the clip GetAudioClip returns need not be the one that is played.
    auto clip = soundsTable.Next(name);
    if (!clip) {
        if (IsStillLoading(name)) {
            // Touched before its clip arrived: nothing plays, so nothing clicks.
            Platform::Log::Debug("Sound " + ToString(name) + " skipped: its clip is still loading");
        } else {
            Platform::Log::Error("The given key was not present in the soundsTable dictionary: " + ToString(name));
        }
        return nullptr;
    }
    return clip;
}

// Looks through the loading lists of all groups, which only background loads fill. It decides
// whether a missing clip is expected for now or is an error, so a name must leave its list once
// nothing more is coming for it.
bool AudioManager::IsStillLoading(SoundNames name) const
{
    return std::any_of(soundsGroupsTable.begin(), soundsGroupsTable.end(), [name](const LoadedGroup& g) {
        return std::find(g.loading.begin(), g.loading.end(), name) != g.loading.end();
    });
}

Platform::AudioSource* AudioManager::GetAudioSource(AudioSourceNames audioSourceName)
{
    return Source(audioSourceName);
}

std::shared_ptr<const Platform::AudioClip> AudioManager::GetAudioClip(SoundNames soundName) const
{
    auto clip = soundsTable.First(soundName);
    if (!clip) {
        Platform::Log::Warning("Audio Clip not loaded");
        return nullptr;
    }
    return clip;
}

AudioSoundsGroup* AudioManager::GetAudioSoundsGroup(AudioSoundsGroupNames groupName) const
{
    for (const auto& loaded : soundsGroupsTable) {
        if (loaded.name == groupName) {
            // Empty when the group's object is gone although its entry is still listed; that case
            // returns nullptr without the warning below.
            return loaded.group.Get();
        }
    }
    Platform::Log::Warning("AudioSourceGroup:" + ToString(groupName) + " which you're trying to access is not loaded");
    return nullptr;
}

// True from the moment a group is registered. A background group counts as loaded while its clips
// are still arriving, but an asynchronous template load counts only once its object has been
// added.
bool AudioManager::IsAudioSourceGroupLoaded(AudioSoundsGroupNames groupName) const
{
    return std::any_of(soundsGroupsTable.begin(), soundsGroupsTable.end(),
                       [groupName](const LoadedGroup& g) { return g.name == groupName; });
}

// Returns nullptr without a log entry when the name is not listed, so the caller has to report it,
// as CreateAudioSource does.
Platform::AudioMixerGroup* AudioManager::GetAudioMixerGroup(AudioMixerGroupsNames name) const
{
    const auto it = std::find_if(audioMixerGroupsList.begin(), audioMixerGroupsList.end(),
                                 [&](const auto& entry) { return entry.audioMixerGroupName == name; });
    return it == audioMixerGroupsList.end() ? nullptr : it->audioMixerGroup;
}

Platform::AudioMixerSnapshot* AudioManager::GetAudioMixerSnapshot(SnapshotsNames name) const
{
    const auto it = std::find_if(snapshotsList.begin(), snapshotsList.end(),
                                 [&](const auto& entry) { return entry.snapshotName == name; });
    return it == snapshotsList.end() ? nullptr : it->snapshot;
}

// ---------------------------------------------------------------------------------- groups of sounds

bool AudioManager::WarnIfLoaded(AudioSoundsGroupNames groupName) const
{
    if (!IsAudioSourceGroupLoaded(groupName)) {
        return false;
    }
    Platform::Log::Warning("AudioSourceGroup:" + ToString(groupName) +
                           " which you're trying to load is already loaded");
    return true;
}

void AudioManager::LoadAudioSourceGroup(AudioSoundsGroupNames groupName, bool isLoadAsync)
{
    if (WarnIfLoaded(groupName)) {
        return;
    }
    std::string path = std::string(AUDIO_SOURCE_GROUPS_PATH) + ToString(groupName);
    if (isLoadAsync) {
        // The task starts now and the group is registered later, so the check above cannot see a
        // request that is still waiting. AddLoadedTemplate checks again for that reason.
        StartTask(LoadTemplateAsync(std::move(path)));
        return;
    }
    const auto* source = Platform::Resources::LoadTemplate(path);
    if (!source) {
        Platform::Log::Warning("Resource: " + path + " not found.");
        return;
    }
    AddLoadedTemplate(*source);
}

// The path is taken by value because the task resumes after its caller has returned; a reference
// to the caller's string would no longer be valid then.
Platform::Task AudioManager::LoadTemplateAsync(std::string path)
{
    // Templates are built in memory: the request completes by the next frame.
    co_await Platform::NextFrame{};
    const auto* source = Platform::Resources::LoadTemplate(path);
    if (!source) {
        Platform::Log::Warning("Resource: " + path + " not found.");
        co_return;
    }
    AddLoadedTemplate(*source);
}

// The group's name is a field of the component, so the template has to be instantiated before it
// can be checked. Each refusal must destroy the new object, or an unregistered group would stay
// under the manager.
void AudioManager::AddLoadedTemplate(const Platform::Template& source)
{
    auto& object = Platform::Engine::Get().Instantiate(source, &GetGameObject());
    auto* group = object.GetComponent<AudioSoundsGroup>();
    if (!group) {
        Platform::Log::Error("The template " + source.path + " holds no AudioSoundsGroup");
        Platform::Engine::Get().Destroy(object);
        return;
    }
    if (IsAudioSourceGroupLoaded(group->groupName)) {
        // Two requests for one group before the first had loaded: the caller's mistake.
        Platform::Log::Error("AudioSourceGroup:" + ToString(group->groupName) + " is loaded twice");
        Platform::Engine::Get().Destroy(object);
        return;
    }
    object.SetName(ToString(group->groupName));
    RegisterGroup(group->groupName, *group);
    RebuildSoundsTable();
}

// Collects the clips of all variant folders before it creates anything, so a path without clips
// leaves no empty group behind and can be requested again. One readable folder is enough for
// success.
void AudioManager::LoadAudioSourceGroup(const std::string& folderPath, AudioSoundsGroupNames groupName)
{
    if (WarnIfLoaded(groupName)) {
        return;
    }
    std::vector<std::shared_ptr<const Platform::AudioClip>> clips;
    bool found = false;
    for (const std::string& folder : VariantFolders(folderPath)) {
        if (auto loaded = Platform::Audio::Get().LoadClips(folder)) {
            found = true;
            clips.insert(clips.end(), loaded->begin(), loaded->end());
        }
    }
    if (!found) {
        Platform::Log::Warning("Cannot load audioClips from path:" + folderPath);
        return;
    }
    auto& group = CreateGroup(groupName);
    for (auto& clip : clips) {
        AddSound(group, std::move(clip));
    }
    RegisterGroup(groupName, group);
    RebuildSoundsTable();
}

// Counts up from 1 and stops at the first number that has no clips: with folders 1, 2 and 4 the
// result is 1 and 2, and 4 is not reached. Without a folder 1 the path itself is the only entry,
// so the result is never empty.
std::vector<std::string> AudioManager::VariantFolders(const std::string& folderPath)
{
    std::vector<std::string> folders;
    for (int variant = 1;; ++variant) {
        std::string folder = folderPath + "/" + std::to_string(variant);
        if (Platform::Resources::ListFolder(folder, Platform::Audio::ClipExtensions()).empty()) {
            break;
        }
        folders.push_back(std::move(folder));
    }
    if (folders.empty()) {
        folders.push_back(folderPath);
    }
    return folders;
}

void AudioManager::LoadAudioSourceGroupInBackground(const std::string& folderPath, AudioSoundsGroupNames groupName)
{
    // Where clips cannot be loaded in the background the whole group is loaded before returning,
    // so callers need no case of their own.
    if (!Platform::Audio::Get().LoadsInBackground()) {
        LoadAudioSourceGroup(folderPath, groupName);
        return;
    }
    if (WarnIfLoaded(groupName)) {
        return;
    }
    // The group is there at once and fills as its clips arrive, so a scene that needs it shows now.
    auto& group = CreateGroup(groupName);
    const Platform::Ref<AudioSoundsGroup> ref(&group);
    std::vector<Platform::Audio::BackgroundLoad> started;
    for (const std::string& folder : VariantFolders(folderPath)) {
        // The load's id is known only once it has started; each arrival finds its load by the counter.
        auto load = Platform::Audio::Get().LoadClipsInBackground(
            folder,
            [this, ref, groupName, index = started.size()](const std::shared_ptr<const Platform::AudioClip>& clip) {
                // The group's object is the manager's child: while it lives, so does the manager.
                auto* target = ref.Get();
                // The group was destroyed while its load was still running, so the late clip has
                // nowhere to go.
                if (!target) {
                    return;
                }
                // The entry is searched by name at each arrival. A pointer kept from the start
                // could dangle, because the list grows and shrinks as other groups are loaded and
                // unloaded.
                const auto loaded = std::find_if(soundsGroupsTable.begin(), soundsGroupsTable.end(),
                                                 [&](const auto& entry) { return entry.name == groupName; });
                // The group is registered only after its loads have been started, so this handler
                // relies on running after that; a clip delivered earlier would be dropped here.
                if (loaded == soundsGroupsTable.end()) {
                    return;
                }
                // An empty clip marks the end of one folder's load. Its id is set to 0, which
                // counts it as done and keeps UnloadAudioSourceGroup from cancelling it. With two
                // folders, ids 7 and 8 become 0 and 8 after the first end, and the group is ready
                // when both are 0.
                if (!clip) {
                    if (index < loaded->loads.size()) {
                        loaded->loads[index] = 0;
                    }
                    if (std::all_of(loaded->loads.begin(), loaded->loads.end(),
                                    [](std::uint64_t id) { return id == 0; })) {
                        // Names still listed here belong to clips that never arrived. Clearing
                        // them makes Clip report such a sound as an error from now on instead of
                        // as still loading.
                        loaded->loading.clear();
                        Platform::Log::Info("Sounds ready: " + ToString(groupName) + " (" +
                                            std::to_string(target->audioSourceList.size()) + " clips)");
                    }
                    return;
                }
                // Removes every entry of the name, even if further variants are on their way: one
                // clip is enough for the sound to be playable.
                if (SoundNames name{}; TryParse(clip->Name(), name)) {
                    std::erase(loaded->loading, name);
                }
                AddSound(*target, clip);
                // Done at every arrival, so a sound can be played as soon as its own clip is
                // there, without waiting for the rest of the group.
                RebuildSoundsTable();
            });
        // A load with id 0 did not start and takes no place in the list. The next folder then gets
        // the same index, which keeps each handler's index equal to its load's position in the
        // entry.
        if (load.id != 0) {
            started.push_back(std::move(load));
        }
    }
    // Nothing will arrive, so the group's object is removed before it is registered, and a later
    // request for the same group is not refused as already loaded.
    if (started.empty()) {
        Platform::Log::Warning("Cannot load audioClips from path:" + folderPath);
        Platform::Engine::Get().Destroy(group.GetGameObject());
        return;
    }
    RegisterGroup(groupName, group);
    // This is the entry RegisterGroup has just appended. The reference holds because the loop
    // below adds nothing to the list of groups.
    LoadedGroup& loaded = soundsGroupsTable.back();
    for (const auto& load : started) {
        loaded.loads.push_back(load.id);
        for (const std::string& path : load.paths) {
            SoundNames name{};
            // Takes the part after the last slash, so "a/b/c" gives "c". Without a slash rfind
            // returns npos, and npos + 1 wraps to 0, which takes the whole path. Names that are no
            // sound are not awaited.
            if (TryParse(path.substr(path.rfind('/') + 1), name)) {
                loaded.loading.push_back(name);
            }
        }
    }
}

void AudioManager::LoadSingleAudioSourceGroup(const std::string& audioClipPath, AudioSoundsGroupNames groupName)
{
    Platform::Log::Debug("LoadSingleAudioSourceGroup");
    if (WarnIfLoaded(groupName)) {
        return;
    }
    auto clip = Platform::Audio::Get().LoadClip(audioClipPath);
    Platform::Log::Debug("audioClip: " + (clip ? clip->Name() : std::string("null")));
    if (!clip) {
        Platform::Log::Warning("Cannot load audioClip from path:" + audioClipPath);
        return;
    }
    auto& group = CreateGroup(groupName);
    AddSound(group, std::move(clip));
    RegisterGroup(groupName, group);
    RebuildSoundsTable();
}

// The object is made a child of the manager's, so the group stays through scene changes with it
// and cannot outlive it. The group is not yet listed: the caller must register it or destroy it.
AudioSoundsGroup& AudioManager::CreateGroup(AudioSoundsGroupNames groupName)
{
    auto& object = GetGameObject().CreateChild(ToString(groupName));
    auto& group = object.AddComponent<AudioSoundsGroup>();
    group.groupName = groupName;
    return group;
}

// The clip's own name decides which sound it is. A name that is no SoundNames value is logged and
// skipped, and the group's other clips still load.
void AudioManager::AddSound(AudioSoundsGroup& group, std::shared_ptr<const Platform::AudioClip> clip)
{
    SoundNames name{};
    if (!TryParse(clip->Name(), name)) {
        Platform::Log::Error("Incorrect sound name: " + clip->Name());
        return;
    }
    group.audioSourceList.emplace_back(std::move(clip), name);
}

// Appends at the end, and that order matters: RebuildSoundsTable lets the group registered first
// win a shared name. Load ids and awaited names start empty, and only the background loader fills
// them.
void AudioManager::RegisterGroup(AudioSoundsGroupNames groupName, AudioSoundsGroup& group)
{
    soundsGroupsTable.push_back({groupName, Platform::Ref<AudioSoundsGroup>(&group), {}, {}});
}

void AudioManager::RebuildSoundsTable()
{
    soundsTable.Clear();
    std::set<SoundNames> earlier;
    for (const auto& loaded : soundsGroupsTable) {
        if (const auto* group = loaded.group.Get()) {
            // The earlier group keeps a name both have; a group's own clips of one name are its variants.
            for (const Sound& sound : group->audioSourceList) {
                if (!earlier.contains(sound.soundName)) {
                    soundsTable.Add(sound.soundName, sound.audioClip);
                }
            }
            // A second pass, because marking a name while adding would shut out the group's own
            // further variants. If the first group has a sound twice and the second has it once,
            // the table gets the two clips of the first and none of the second.
            for (const Sound& sound : group->audioSourceList) {
                earlier.insert(sound.soundName);
            }
        }
    }
}

void AudioManager::UnloadAudioSourceGroup(AudioSoundsGroupNames groupName, bool triggerUnloadUnusedAssets)
{
    const auto it = std::find_if(soundsGroupsTable.begin(), soundsGroupsTable.end(),
                                 [&](const auto& entry) { return entry.name == groupName; });
    if (it == soundsGroupsTable.end()) {
        Platform::Log::Warning("AudioSourceGroup witch you're trying to unload is not loaded");
        return;
    }
    // Running loads are cancelled first, so that they do not go on reading clips for a group that
    // is going away. An id of 0 stands for a load that has already ended.
    for (const std::uint64_t load : it->loads) {
        if (load != 0) {
            Platform::Audio::Get().CancelLoad(load);
        }
    }
    Platform::Ref<Platform::GameObject> doomed;
    if (auto* group = it->group.Get()) {
        // Remembered before Destroy, so the clean-up task can watch for the moment the object is
        // really gone.
        doomed = &group->GetGameObject();
        Platform::Engine::Get().Destroy(group->GetGameObject());
        // The group can still be read after Destroy because its object lasts until the end of a
        // frame.
        for (const Sound& sound : group->audioSourceList) {
            soundsTable.Erase(sound.soundName);
        }
    }
    if (triggerUnloadUnusedAssets) {
        StartTask(UnloadUnusedAssets(doomed));
    }
    // Comes last because erasing invalidates the iterator, which the steps above still use.
    soundsGroupsTable.erase(it);
}

Platform::Task AudioManager::UnloadUnusedAssets(Platform::Ref<Platform::GameObject> doomed)
{
    // The group's object goes at the end of a frame; until then it holds its clips.
    do {
        // Waits before it tests, so at least one frame passes even when the group's object was
        // already gone and the reference is empty.
        co_await Platform::NextFrame{};
    } while (doomed);
    Platform::Audio::Get().UnloadUnused();
    Platform::SpriteLibrary::Get().UnloadUnused();
}

// ------------------------------------------------------------------------------------------- sources

void AudioManager::CreateAudioSource(AudioSourceNames audioSourceName, AudioMixerGroupsNames audioMixerGroupsName)
{
    // Checked before a source is made, so a repeated name leaves the existing source and whatever
    // it is playing untouched.
    if (audioSourcesTable.contains(audioSourceName)) {
        Platform::Log::Error("An item with the same key has already been added to the audioSourcesTable dictionary: " +
                             ToString(audioSourceName));
        return;
    }
    // Sources never play on creation: they play when told to.
    auto source = Platform::Audio::Get().Engine().CreateSource();
    // NONE leaves the source without an output group. A group that is not found is logged, but the
    // source is still created and stored, so its sounds can play outside the intended group.
    if (audioMixerGroupsName != AudioMixerGroupsNames::NONE) {
        if (auto* group = GetAudioMixerGroup(audioMixerGroupsName)) {
            source.SetOutputGroup(group);
        } else {
            Platform::Log::Error("Audio mixer group not found: " + ToString(audioMixerGroupsName));
        }
    }
    audioSourcesTable.emplace(audioSourceName, std::move(source));
}

void AudioManager::CreateAudioSources(std::span<const AudioSourceNames> audioSourceNames,
                                      AudioMixerGroupsNames audioMixerGroupsName)
{
    for (const AudioSourceNames name : audioSourceNames) {
        CreateAudioSource(name, audioMixerGroupsName);
    }
}

// ------------------------------------------------------------------------------------------- playing

void AudioManager::Play(SoundNames soundName, AudioSourceNames audioSourceName, float startTime, float volume)
{
    auto* source = Source(audioSourceName);
    if (!source) {
        return;
    }
    // Both lookups come before any change to the source, so a missing clip leaves what it is
    // playing alone.
    auto clip = Clip(soundName);
    if (!clip) {
        return;
    }
    source->SetClip(std::move(clip));
    // Start time and volume are set on each call, so values left by an earlier sound on this
    // source do not carry over.
    source->SetTime(startTime);
    source->SetVolume(volume);
    source->Play();
}

void AudioManager::PlayOneShot(SoundNames soundName, AudioSourceNames audioSourceName)
{
    if (auto* source = Source(audioSourceName)) {
        if (auto clip = Clip(soundName)) {
            // The clip is handed over for this one sound only; without SetClip the source keeps
            // the clip it had.
            source->PlayOneShot(std::move(clip));
        }
    }
}

// Sets neither start time nor volume, unlike Play, so the source's own settings apply.
void AudioManager::PlayDelayed(SoundNames soundName, AudioSourceNames audioSourceName, float delay)
{
    if (auto* source = Source(audioSourceName)) {
        if (auto clip = Clip(soundName)) {
            source->SetClip(std::move(clip));
            source->PlayDelayed(delay);
        }
    }
}

// Names no sound, so the source uses the clip it already has; an earlier call must have set one.
void AudioManager::PlayScheduled(AudioSourceNames audioSourceName, double time)
{
    if (auto* source = Source(audioSourceName)) {
        source->PlayScheduled(time);
    }
}

void AudioManager::PlayScheduled(AudioSourceNames audioSourceName, double time, SoundNames soundName)
{
    if (auto* source = Source(audioSourceName)) {
        if (auto clip = Clip(soundName)) {
            source->SetClip(std::move(clip));
            source->PlayScheduled(time);
        }
    }
}

// Also sets the position to the start and the volume, which the overload without a volume leaves
// as they are.
void AudioManager::PlayScheduled(AudioSourceNames audioSourceName, double time, SoundNames soundName, float volume)
{
    if (auto* source = Source(audioSourceName)) {
        if (auto clip = Clip(soundName)) {
            source->SetClip(std::move(clip));
            source->SetTime(0);
            source->SetVolume(volume);
            source->PlayScheduled(time);
        }
    }
}

double AudioManager::DspTime() { return Platform::Audio::Get().DspTime(); }

void AudioManager::SetScheduledStartTime(AudioSourceNames audioSourceName, double time)
{
    if (auto* source = Source(audioSourceName)) {
        source->SetScheduledStartTime(time);
    }
}

void AudioManager::SetScheduledEndTime(AudioSourceNames audioSourceName, double time)
{
    if (auto* source = Source(audioSourceName)) {
        source->SetScheduledEndTime(time);
    }
}

void AudioManager::SetPitch(AudioSourceNames audioSourceName, float pitch)
{
    if (auto* source = Source(audioSourceName)) {
        source->SetPitch(pitch);
    }
}

void AudioManager::Stop(AudioSourceNames audioSourceName)
{
    // A handle whose source is gone ignores the call.
    if (auto* source = Source(audioSourceName)) {
        source->Stop();
    }
}

void AudioManager::Pause(AudioSourceNames audioSourceName)
{
    if (auto* source = Source(audioSourceName)) {
        source->Pause();
    }
}

void AudioManager::UnPause(AudioSourceNames audioSourceName)
{
    if (auto* source = Source(audioSourceName)) {
        source->UnPause();
    }
}

// Goes over the table directly, so no name is looked up and nothing is logged when there are no
// sources.
void AudioManager::StopAllAudioSources()
{
    for (auto& [name, source] : audioSourcesTable) {
        source.Stop();
    }
}

// Pauses the engine as a whole instead of each source. ResumeAllSounds undoes just that and calls
// no source's UnPause, so a source stopped by Pause needs its own UnPause.
void AudioManager::PauseAllSounds() { Platform::Audio::Get().Engine().SetPaused(true); }

void AudioManager::ResumeAllSounds() { Platform::Audio::Get().Engine().SetPaused(false); }

// --------------------------------------------------------------------------------------------- mixer

bool AudioManager::AudioMixerSetParameter(AudioMixerParameters parameter, float value)
{
    // Refuses NaN and infinities before they reach the mixer. They arise easily when a level is
    // computed: 20 * log10(0) for a silent linear volume is minus infinity.
    if (!std::isfinite(value)) {
        Platform::Log::Error("Mixer parameter " + ToString(parameter) + " refused " + std::to_string(value) +
                             ": a level must be a finite number of dB");
        return false;
    }
    if (!audioMixer || !audioMixer->SetFloat(ToString(parameter), value)) {
        Platform::Log::Warning("Exposed parameter was not found or snapshots are currently being edited.");
        return false;
    }
    return true;
}

bool AudioManager::AudioMixerClearParameter(AudioMixerParameters parameter)
{
    if (!audioMixer || !audioMixer->ClearFloat(ToString(parameter))) {
        Platform::Log::Warning("Parameter was not found or could not be set.");
        return false;
    }
    return true;
}

// Without a mixer the value is not written at all, so callers must check the result before they
// use it.
bool AudioManager::AudioMixerGetParameterValue(AudioMixerParameters parameter, float& value) const
{
    if (!audioMixer || !audioMixer->GetFloat(ToString(parameter), value)) {
        Platform::Log::Warning("Exposed parameter specified doesn't exist.");
        return false;
    }
    return true;
}

void AudioManager::TransitionTo(SnapshotsNames snapshotName, float timeToReach)
{
    Platform::Log::Debug("TransitionTo: " + ToString(snapshotName));
    if (auto* snapshot = GetAudioMixerSnapshot(snapshotName)) {
        snapshot->TransitionTo(timeToReach);
    } else {
        Platform::Log::Error("Mixer snapshot not found: " + ToString(snapshotName));
    }
}

// All or nothing: one unknown name ends the call before the mixer is touched. Weights belong to
// snapshots by position, so leaving one out would shift the rest: with weights 0.2, 0.3 and 0.5,
// dropping the second snapshot would give the third 0.3 instead of 0.5.
void AudioManager::TransitionToSnapshots(std::span<const SnapshotsNames> snapshots, std::span<const float> weights,
                                         float timeToReach)
{
    std::vector<const Platform::AudioMixerSnapshot*> found;
    found.reserve(snapshots.size());
    for (const SnapshotsNames name : snapshots) {
        const auto* snapshot = GetAudioMixerSnapshot(name);
        if (!snapshot) {
            Platform::Log::Error("Mixer snapshot not found: " + ToString(name));
            return;
        }
        found.push_back(snapshot);
    }
    if (!audioMixer) {
        Platform::Log::Error("The audio manager has no mixer");
        return;
    }
    audioMixer->TransitionToSnapshots(found, weights, timeToReach);
}

} // namespace Quorvel::Audio
