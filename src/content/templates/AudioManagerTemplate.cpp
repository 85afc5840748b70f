#include "content/templates/AudioManagerTemplate.h"

#include "audio/AudioManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"

#include <string>

namespace Quorvel::Content {

namespace {

using Audio::AudioManager;
using Audio::AudioMixerGroupsNames;
using Params = AudioManager::AudioMixerParameters;

// The engine has one mixer: the app's groups are added to it once and found again by later builds.
Platform::AudioMixerGroup& Group(Platform::AudioMixer& mixer, AudioMixerGroupsNames name,
                                 Platform::AudioMixerGroup& parent)
{
    const std::string text = Audio::ToString(name);
    if (auto* existing = mixer.FindGroup(text)) {
        return *existing;
    }
    return *mixer.CreateGroup(text, parent);
}

void Expose(Platform::AudioMixer& mixer, Params parameter, Platform::AudioMixerGroup& group)
{
    // Refused only when already exposed by an earlier build.
    mixer.ExposeParameter(Audio::ToString(parameter), group);
}

} // namespace

std::unique_ptr<Platform::GameObject> BuildAudioManagerTemplate()
{
    auto& mixer = Platform::Audio::Get().Engine().Mixer();
    auto& master = mixer.Master();
    auto& guitar = Group(mixer, AudioMixerGroupsNames::Guitar, master);
    auto& effects = Group(mixer, AudioMixerGroupsNames::Effects, master);
    auto& metronome = Group(mixer, AudioMixerGroupsNames::Metronome, master);

    auto object = Platform::GameObject::Create("AudioManager");
    auto& manager = object->AddComponent<AudioManager>();
    manager.audioMixer = &mixer;
    manager.audioMixerGroupsList = {
        {AudioMixerGroupsNames::Guitar, &guitar},
        {AudioMixerGroupsNames::Effects, &effects},
        {AudioMixerGroupsNames::Metronome, &metronome},
    };

    Expose(mixer, Params::MasterVolume, master);
    Expose(mixer, Params::GuitarVolume, guitar);
    constexpr AudioMixerGroupsNames strings[] = {
        AudioMixerGroupsNames::String0, AudioMixerGroupsNames::String1, AudioMixerGroupsNames::String2,
        AudioMixerGroupsNames::String3, AudioMixerGroupsNames::String4, AudioMixerGroupsNames::String5,
    };
    for (int i = 0; i < 6; ++i) {
        auto& string = Group(mixer, strings[i], guitar);
        manager.audioMixerGroupsList.push_back({strings[i], &string});
        Expose(mixer, static_cast<Params>(static_cast<int>(Params::String0Volume) + i), string);
    }

    // Every group at its normal level.
    auto* snapshot = mixer.FindSnapshot(Audio::ToString(Audio::SnapshotsNames::DefaultString));
    if (!snapshot) {
        snapshot = &mixer.CreateSnapshot(Audio::ToString(Audio::SnapshotsNames::DefaultString));
        for (const auto& group : mixer.Groups()) {
            snapshot->SetGroupVolume(*group, 0.0f);
        }
    }
    manager.snapshotsList = {{Audio::SnapshotsNames::DefaultString, snapshot}};

    // The jingles go through Effects so that the master volume holds for them too. The string and slide
    // sources are made by the guitar sound engine.
    manager.audioSourceConstructorsList = {
        {Audio::AudioSourceNames::Music, AudioMixerGroupsNames::Effects},
        {Audio::AudioSourceNames::StrummingEffectSource, AudioMixerGroupsNames::Effects},
    };
    return object;
}

} // namespace Quorvel::Content
