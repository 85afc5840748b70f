/*
 * Turns touches on strings and frets into calls on the audio manager. Each string owns four
 * sources, and flipArray holds which of them carries its latest note. PlayOnNextSource fades that
 * source, moves the string to its next slot and starts the new note there, so later stops and
 * bends act on the new note while the old one dies away. Note starts, stops and bends are also
 * announced through NoteChanged, with their time on the audio clock. LoadSounds creates the
 * sources these calls play on, and LoadGuitarSoundsPackage fills the group that holds the note
 * recordings.
 */
#include "audio/GuitarAudioManager.h"

#include "audio/GuitarSounds.h"
#include "audio/PitchConverter.h"
#include "audio/StringCoroutine.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Quorvel::Guitar {

namespace {

using Audio::AudioMixerGroupsNames;
using Audio::AudioSoundsGroupNames;
using Audio::AudioSourceNames;
using Params = Audio::AudioManager::AudioMixerParameters;
using Names = Settings::SettingsValuesNames;

// Four slots for six strings make the 24 entries of stringAudioSources and stringCoroutineArray,
// so a change here needs both arrays resized.
constexpr int SlotsPerString = 4;
constexpr float ReplacedNoteFadeSpeed = 0.25f; // silent after 4 frames
constexpr float StoppedStringFadeSpeed = 0.5f; // silent after 2 frames
constexpr float SlidePitchSpread = 0.66f;      // semitones either way
constexpr float StringSlideVolume = 0.5f;
// The range from 5 to 75 straddles the speed of 20 at which GetSlideSoundName switches tables, so
// a chord change can draw a slow noise or a fast one.
constexpr float ChordSlideSlowest = 5.0f;
constexpr float ChordSlideFastest = 75.0f;

} // namespace

std::string ToString(GuitarAudioManager::GuitarSoundsPackage value)
{
    // Without a default label, a compiler can warn when a new package has no case here. Numbers
    // outside the enumeration leave the switch and are written as decimals.
    switch (value) {
    case GuitarAudioManager::GuitarSoundsPackage::NONE: return "NONE";
    case GuitarAudioManager::GuitarSoundsPackage::FUZZ: return "FUZZ";
    case GuitarAudioManager::GuitarSoundsPackage::LIGHT: return "LIGHT";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

// The state belongs to the engine as a service, so the loaded flag starts afresh with each engine
// run.
GuitarAudioManager::ClassState& GuitarAudioManager::State() { return Platform::Engine::Get().GetService<ClassState>(); }

// ---------------------------------------------------------------------------------------- lifecycle

void GuitarAudioManager::Awake()
{
    auto& holder = GetGameObject().CreateChild("StringsCoroutineObject");
    for (std::size_t i = 0; i < stringAudioSources.size(); ++i) {
        // Each one takes the audio manager as it is made, so the audio manager exists from here on.
        auto& fade = holder.AddComponent<StringCoroutine>();
        // Fade and source share one index, which lets CurrentIndex pick the matching entry from
        // either array.
        fade.stringAudioSource = stringAudioSources[i];
        stringCoroutineArray[i] = &fade;
    }
}

void GuitarAudioManager::OnEnable()
{
    // The connection is kept in a member so that OnDisable can end it. Enabling the component
    // again then makes a new one.
    sceneLoadedConnection_ = Platform::Engine::Get().SceneLoaded.Connect(this, &GuitarAudioManager::OnSceneLoaded);
}

void GuitarAudioManager::OnDisable() { sceneLoadedConnection_.Reset(); }

void GuitarAudioManager::OnSceneLoaded(const std::string&)
{
    // Undoes any damping the strings of the last scene left on their groups.
    for (int i = 0; i < GuitarSounds::STRINGS_COUNT; ++i) {
        // Counting up from String0Volume needs the six string volume parameters to have
        // consecutive values in string order.
        SetAudioMixerParameters(static_cast<Params>(static_cast<int>(Params::String0Volume) + i), 0.0f);
    }
}

// ------------------------------------------------------------------------------------------- set-up

void GuitarAudioManager::PrefetchStartSounds()
{
    auto& audio = Platform::Audio::Get();
    audio.Prefetch(SLIDE_SOUNDS_PATH);
    // The note recordings are spread over variant folders, so each is prefetched by itself, while
    // the slide noises are asked for by their one path.
    for (const std::string& folder : Audio::AudioManager::VariantFolders(std::string(LIGHT_SOUNDS_PATH))) {
        audio.Prefetch(folder);
    }
}

void GuitarAudioManager::LoadSounds()
{
    auto& state = State();
    // A second call in the same run stops here, before it could load the slide group again or
    // create the sources twice.
    if (state.soundsLoaded) {
        return;
    }
    state.soundsLoaded = true;
    auto* manager = audioManager();
    if (!manager) {
        return;
    }
    manager->LoadAudioSourceGroup(std::string(SLIDE_SOUNDS_PATH), AudioSoundsGroupNames::SlideSoundsGroup);
    for (std::size_t i = 0; i < stringAudioSources.size(); ++i) {
        // All four sources of a string share the string's mixer group.
        const auto group = static_cast<AudioMixerGroupsNames>(static_cast<int>(AudioMixerGroupsNames::String0) +
                                                              static_cast<int>(i % GuitarSounds::STRINGS_COUNT));
        // Source 13 is string 1 in slot 2: 13 % 6 = 1 gives the group one after String0. This
        // relies on the group values running in string order.
        manager->CreateAudioSource(stringAudioSources[i], group);
    }
    manager->CreateAudioSource(AudioSourceNames::Slide, AudioMixerGroupsNames::Effects);
    InitVolumes();
}

void GuitarAudioManager::LoadGuitarSoundsPackage(GuitarSoundsPackage packageName)
{
    // The active package starts as NONE, so asking for NONE before anything is loaded does
    // nothing. Asked for later, it takes the default branch and loads LIGHT.
    if (packageName == activeSoundsPackage) {
        return;
    }
    auto* manager = audioManager();
    if (!manager) {
        return;
    }
    // Both packages load into FretSoundsGroup, so the old recordings have to leave before the new
    // ones come in under the same group name.
    if (manager->IsAudioSourceGroupLoaded(AudioSoundsGroupNames::FretSoundsGroup)) {
        manager->UnloadAudioSourceGroup(AudioSoundsGroupNames::FretSoundsGroup);
    }
    activeSoundsPackage = packageName;
    switch (packageName) {
    case GuitarSoundsPackage::LIGHT:
        manager->LoadAudioSourceGroupInBackground(std::string(LIGHT_SOUNDS_PATH),
                                                  AudioSoundsGroupNames::FretSoundsGroup);
        break;
    case GuitarSoundsPackage::FUZZ:
        manager->LoadAudioSourceGroupInBackground(std::string(FUZZ_SOUNDS_PATH),
                                                  AudioSoundsGroupNames::FretSoundsGroup);
        break;
    default:
        Platform::Log::Warning("Failed to load " + ToString(packageName) + ". Default sounds package loaded.");
        manager->LoadAudioSourceGroupInBackground(std::string(LIGHT_SOUNDS_PATH),
                                                  AudioSoundsGroupNames::FretSoundsGroup);
        // Records what was really loaded instead of what was asked for, so a later request for
        // LIGHT returns early and does not load it again.
        activeSoundsPackage = GuitarSoundsPackage::LIGHT;
        break;
    }
}

// ---------------------------------------------------------------------------------------------- notes

bool GuitarAudioManager::IsString(int stringIndex)
{
    // Callers check this before they index flipArray or the source arrays, because CurrentIndex
    // does no range check of its own.
    if (stringIndex < 0 || stringIndex >= GuitarSounds::STRINGS_COUNT) {
        Platform::Log::Error("String index out of range: " + std::to_string(stringIndex));
        return false;
    }
    return true;
}

std::size_t GuitarAudioManager::CurrentIndex(int stringIndex) const
{
    const auto s = static_cast<std::size_t>(stringIndex);
    // String 2 in slot 3 gives 2 + 6 × 3 = 20, which is String23 in stringAudioSources.
    return s + GuitarSounds::STRINGS_COUNT * static_cast<std::size_t>(flipArray[s]);
}

AudioSourceNames GuitarAudioManager::CurrentSource(int stringIndex) const
{
    return stringAudioSources[CurrentIndex(stringIndex)];
}

// The order matters: the fade must go to the current source before the slot moves on, or it would
// silence the source about to play. With string 2 in slot 3, source 20 fades, the slot wraps to 0
// and source 2 plays. A source comes round again only after three other notes on its string.
void GuitarAudioManager::PlayOnNextSource(const FretTouchResult& fretTouchResult, float startTime, float volume,
                                          double dspTime)
{
    const int s = fretTouchResult.StringIndex;
    if (!IsString(s)) {
        return;
    }
    if (auto* fade = stringCoroutineArray[CurrentIndex(s)].Get()) {
        fade->Mute(ReplacedNoteFadeSpeed, dspTime);
    }
    auto& slot = flipArray[static_cast<std::size_t>(s)];
    slot = (slot + 1) % SlotsPerString;
    const auto fretSound = GuitarSounds::SoundNowAt(fretTouchResult);
    // A place without a recording still fades the old note and advances the slot, and the manager
    // is asked to play Null. No Start is announced for it.
    const auto sound = fretSound ? fretSound->sound : Audio::SoundNames::Null;
    if (auto* manager = audioManager()) {
        // Only the immediate branch uses startTime. The one caller that gives a clock time passes
        // 0 as its start, so nothing is lost in the scheduled branch.
        if (dspTime > 0) {
            manager->PlayScheduled(CurrentSource(s), dspTime, sound, volume);
        } else {
            manager->Play(sound, CurrentSource(s), startTime, volume);
        }
    }
    if (fretSound) {
        NoteChanged.Invoke({GuitarNote::Change::Start, s, fretSound->midiNote, volume, 0, NoteTime(dspTime)});
    }
}

double GuitarAudioManager::NoteTime(double dspTime)
{
    // A change asked for now reaches the sound with the next buffer, which starts where the clock stands.
    return dspTime > Audio::AudioManager::DspTime() ? dspTime : Audio::AudioManager::DspTime();
}

void GuitarAudioManager::Play(const FretTouchResult& fretTouchResult) { PlayOnNextSource(fretTouchResult, 0.0f, 1.0f); }

void GuitarAudioManager::Play(const FretTouchResult& fretTouchResult, double dspTime)
{
    PlayOnNextSource(fretTouchResult, 0.0f, 1.0f, dspTime);
}

// Uses the same rotation as Play, so the string's earlier note fades and listeners receive a Start
// with the given volume.
void GuitarAudioManager::PlayFretsSlide(const FretTouchResult& fretTouchResult, float volume)
{
    PlayOnNextSource(fretTouchResult, GuitarSounds::slideStartDelay, volume);
}

void GuitarAudioManager::StopString(int stringID)
{
    if (!IsString(stringID)) {
        return;
    }
    // The slot stays where it is, since only a new note moves it. The next note will ask the same
    // source to fade again before it takes the next one.
    if (auto* fade = stringCoroutineArray[CurrentIndex(stringID)].Get()) {
        fade->Mute(StoppedStringFadeSpeed);
    }
    NoteChanged.Invoke({GuitarNote::Change::Stop, stringID, 0, 0, 0, NoteTime(0)});
}

void GuitarAudioManager::SetPitch(int stringIndex, float deltaY)
{
    if (!IsString(stringIndex)) {
        return;
    }
    if (auto* manager = audioManager()) {
        // The factor is worked out from deltaY alone, so bends do not add up: 1 and then 2
        // semitones ends at about 1.122, two semitones above the recording.
        manager->SetPitch(CurrentSource(stringIndex), PitchConverter::SemitoneToPitch(deltaY));
    }
    NoteChanged.Invoke({GuitarNote::Change::Bend, stringIndex, 0, 0, deltaY, NoteTime(0)});
}

void GuitarAudioManager::ResetPitch(int stringIndex)
{
    if (!IsString(stringIndex)) {
        return;
    }
    if (auto* manager = audioManager()) {
        // A factor of 1 is the recording's own pitch. Listeners get it as a Bend of 0 semitones,
        // as there is no separate kind of change for a reset.
        manager->SetPitch(CurrentSource(stringIndex), 1.0f);
    }
    NoteChanged.Invoke({GuitarNote::Change::Bend, stringIndex, 0, 0, 0, NoteTime(0)});
}

// --------------------------------------------------------------------------------------------- slides

void GuitarAudioManager::PlaySlide(float speed, float volume)
{
    auto* manager = audioManager();
    if (!manager) {
        return;
    }
    auto& rng = Platform::Engine::Get().Rng();
    // A spread of 0.66 semitones gives playback factors from about 0.963 to 1.039, so one
    // recording can sound slightly different from slide to slide.
    const float semitones = rng.Range(-SlidePitchSpread, SlidePitchSpread);
    manager->SetPitch(AudioSourceNames::Slide, PitchConverter::SemitoneToPitch(semitones));
    manager->Play(GuitarSounds::GetSlideSoundName(speed), AudioSourceNames::Slide, 0.0f, volume);
}

void GuitarAudioManager::PlayStringSlide(float slideSpeed)
{
    auto* manager = audioManager();
    if (!manager) {
        return;
    }
    const auto* slide = manager->GetAudioSource(AudioSourceNames::Slide);
    // A noise that is still playing is left to finish, so repeated calls during one slide do not
    // restart it. A missing source also ends the call.
    if (!slide || slide->IsPlaying()) {
        return;
    }
    PlaySlide(slideSpeed, StringSlideVolume);
}

void GuitarAudioManager::PlayChordButtonSlide()
{
    // There is no check for a playing noise here, unlike in PlayStringSlide, and the volume is
    // full instead of half.
    const float speed = Platform::Engine::Get().Rng().Range(ChordSlideSlowest, ChordSlideFastest);
    PlaySlide(speed, 1.0f);
}

// ------------------------------------------------------------------------------------ other sounds

void GuitarAudioManager::PlayRandomSound(AudioSoundsGroupNames groupName, AudioSourceNames sourceName)
{
    auto* manager = audioManager();
    if (!manager) {
        return;
    }
    const auto* group = manager->GetAudioSoundsGroup(groupName);
    // An empty group must stop here, since the draw below needs at least one entry to index.
    if (!group || group->audioSourceList.empty()) {
        return;
    }
    const int count = static_cast<int>(group->audioSourceList.size());
    // The upper bound has to be exclusive: with 5 sounds the draw is 0 to 4, and 5 would be past
    // the end of the list.
    const auto& sound = group->audioSourceList[static_cast<std::size_t>(Platform::Engine::Get().Rng().Range(0, count))];
    manager->Play(sound.soundName, sourceName, 0.0f, 1.0f);
}

void GuitarAudioManager::PlayRandomJingle()
{
    auto* manager = audioManager();
    if (!manager) {
        return;
    }
    // The jingles are loaded on first use and later calls find them there. The load has to come
    // before the draw, which plays nothing without the group.
    if (!manager->IsAudioSourceGroupLoaded(AudioSoundsGroupNames::JingleSoundGroup)) {
        manager->LoadAudioSourceGroup(std::string(JINGLE_SOUNDS_PATH), AudioSoundsGroupNames::JingleSoundGroup);
    }
    PlayRandomSound(AudioSoundsGroupNames::JingleSoundGroup, AudioSourceNames::Music);
}

void GuitarAudioManager::PlayRandomStrummingEffect()
{
    // Unlike the jingles, this group is not loaded on demand, so the call is silent until
    // something else has loaded it.
    PlayRandomSound(AudioSoundsGroupNames::StrummingSoundGroup, AudioSourceNames::StrummingEffectSource);
}

void GuitarAudioManager::StopAllSounds()
{
    if (auto* manager = audioManager()) {
        manager->StopAllAudioSources();
    }
}

// -------------------------------------------------------------------------------------------- volumes

void GuitarAudioManager::InitVolumes()
{
    auto* settings = Settings::Instance();
    if (!settings) {
        return; // the application manager has logged why
    }
    SetAudioMixerParameters(Params::MasterVolume, settings->GetFloatValue(Names::MasterVolume));
    SetAudioMixerParameters(Params::GuitarVolume, settings->GetFloatValue(Names::GuitarVolume));
}

void GuitarAudioManager::SetVolume(Settings::SettingsValuesNames settingsValueName, float value)
{
    // Just these two settings map to a mixer parameter. Others are logged and leave the mixer as
    // it was.
    switch (settingsValueName) {
    case Names::GuitarVolume: SetAudioMixerParameters(Params::GuitarVolume, value); break;
    case Names::MasterVolume: SetAudioMixerParameters(Params::MasterVolume, value); break;
    default:
        Platform::Log::Warning(std::string(Settings::ValueName(settingsValueName)) + " is not volume parameter");
        break;
    }
}

void GuitarAudioManager::SetAudioMixerParameters(Params volumeParameter, float value)
{
    // Settings hold mixer levels: the value goes through unchanged.
    if (auto* manager = audioManager()) {
        manager->AudioMixerSetParameter(volumeParameter, value);
    }
}

} // namespace Quorvel::Guitar
