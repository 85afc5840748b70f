#pragma once

#include "app/Settings.h"
#include "audio/AudioManager.h"
#include "audio/AudioNames.h"
#include "audio/GuitarNote.h"
#include "guitar/FretTouchResult.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quorvel::Guitar {

class StringCoroutine;

/// Audio layer: guitar, the top one: it speaks in strings and frets and reaches sound only through the
/// app manager. ("Sound engine" is the app's name for it; it is no engine of the platform's.)
///
/// The guitar sound engine: plays each string's notes on the string's four sources in turn, so a new
/// note starts at full volume while the one before fades out; bends strings, plays slide noises, jingles
/// and strumming effects, applies the volume settings to the mixer and loads the note recordings. It
/// lives on the application manager's object, for the whole run. Main thread only.
class GuitarAudioManager : public Platform::Component {
public:
    enum class GuitarSoundsPackage : std::int32_t {
        NONE = 0,
        FUZZ = 1,
        LIGHT = 2,
    };

    static constexpr std::string_view FUZZ_SOUNDS_PATH = "Audio/Fuzz";
    static constexpr std::string_view LIGHT_SOUNDS_PATH = "Audio/Light";
    static constexpr std::string_view SLIDE_SOUNDS_PATH = "Audio/Slide";
    static constexpr std::string_view JINGLE_SOUNDS_PATH = "Audio/Jingle";

    /// The 24 string sources: index = string + 6 × slot, slots 0 to 3.
    static constexpr std::array<Audio::AudioSourceNames, 24> stringAudioSources{
        Audio::AudioSourceNames::String0,  Audio::AudioSourceNames::String1,  Audio::AudioSourceNames::String2,
        Audio::AudioSourceNames::String3,  Audio::AudioSourceNames::String4,  Audio::AudioSourceNames::String5,
        Audio::AudioSourceNames::String01, Audio::AudioSourceNames::String11, Audio::AudioSourceNames::String21,
        Audio::AudioSourceNames::String31, Audio::AudioSourceNames::String41, Audio::AudioSourceNames::String51,
        Audio::AudioSourceNames::String02, Audio::AudioSourceNames::String12, Audio::AudioSourceNames::String22,
        Audio::AudioSourceNames::String32, Audio::AudioSourceNames::String42, Audio::AudioSourceNames::String52,
        Audio::AudioSourceNames::String03, Audio::AudioSourceNames::String13, Audio::AudioSourceNames::String23,
        Audio::AudioSourceNames::String33, Audio::AudioSourceNames::String43, Audio::AudioSourceNames::String53,
    };

    /// Raised for every note a string starts (a new note ends the string's note before it), every stop and
    /// every bend, whoever asked for it: touches, patterns, keys or MIDI.
    Platform::Event<const GuitarNote&> NoteChanged;

    /// Plays the note at the result's string and fret on the string's next source.
    void Play(const FretTouchResult& fretTouchResult);
    /// As Play, with the note starting when the audio clock reaches `dspTime` (at once when that has
    /// passed); the string's previous note fades from then on.
    void Play(const FretTouchResult& fretTouchResult, double dspTime);
    /// As Play, from GuitarSounds::slideStartDelay into the recording, at `volume` (0 to 1).
    void PlayFretsSlide(const FretTouchResult& fretTouchResult, float volume);
    /// Fades the string's current source out, fast.
    void StopString(int stringID);
    /// Detunes the string's current source by `deltaY` semitones.
    void SetPitch(int stringIndex, float deltaY);
    void ResetPitch(int stringIndex);
    /// A slide noise, fast above a speed of 20, unless one is playing.
    void PlayStringSlide(float slideSpeed = 25);
    /// A slide noise of random speed that replaces any playing one (a chord change).
    void PlayChordButtonSlide();
    void PlayRandomJingle();
    void PlayRandomStrummingEffect();
    void StopAllSounds();
    /// Makes this package's recordings the playable notes; an unknown package loads LIGHT.
    void LoadGuitarSoundsPackage(GuitarSoundsPackage packageName);
    GuitarSoundsPackage ActiveSoundsPackage() const { return activeSoundsPackage; }

    /// Starts reading the sounds a mode's first frame asks for (the slide noises, the start package) on
    /// the loader thread, so that they are read while the window opens.
    static void PrefetchStartSounds();
    /// Once per run: the slide noises, the string and slide sources, the volumes.
    static void LoadSounds();
    /// Applies the MasterVolume and GuitarVolume settings to the mixer.
    static void InitVolumes();
    /// Applies one volume setting to the mixer (it does not store it).
    static void SetVolume(Settings::SettingsValuesNames settingsValueName, float value);
    static void SetAudioMixerParameters(Audio::AudioManager::AudioMixerParameters volumeParameter, float value);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Class-wide state, one per engine run.
    struct ClassState : Platform::Service {
        bool soundsLoaded = false;
    };
    static ClassState& State();
    static Audio::AudioManager* audioManager() { return Audio::AudioManager::Instance(); }

    /// Whether the index names a string; logs an error if not.
    static bool IsString(int stringIndex);
    /// The index of the string's current source (of its last note).
    std::size_t CurrentIndex(int stringIndex) const;
    Audio::AudioSourceNames CurrentSource(int stringIndex) const;
    /// `dspTime` 0 plays at once.
    void PlayOnNextSource(const FretTouchResult& fretTouchResult, float startTime, float volume, double dspTime = 0);
    void PlaySlide(float speed, float volume);
    /// When a change asked for at `dspTime` (0: at once) is heard, on the audio clock.
    static double NoteTime(double dspTime);
    void PlayRandomSound(Audio::AudioSoundsGroupNames groupName, Audio::AudioSourceNames sourceName);
    void OnSceneLoaded(const std::string& scene);

    std::array<int, 6> flipArray{};
    std::array<Platform::Ref<StringCoroutine>, 24> stringCoroutineArray;
    GuitarSoundsPackage activeSoundsPackage = GuitarSoundsPackage::NONE;
    Platform::Connection sceneLoadedConnection_;
};

/// The value's name ("LIGHT"); a number outside the enumeration reads as its decimal text.
std::string ToString(GuitarAudioManager::GuitarSoundsPackage value);

} // namespace Quorvel::Guitar
