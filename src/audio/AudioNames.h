#pragma once

// The names of the app's sounds, sources, sound groups, mixer groups and snapshots. A value's name is
// used as text wherever the engine is asked by name (clip files, resource paths, object and group
// names), so a name never changes.

#include <cstdint>
#include <string>
#include <string_view>

namespace Quorvel::Audio {

/// The playable sounds; each name is also the name of the clip file that carries it. Notes are the
/// letter, "h" for a sharp, then the octave.
enum class SoundNames : std::int32_t {
    Null = 0,
    Ah0,
    Ah1,
    Ah2,
    Ah3,
    Ah4,
    Ah5,
    Ah6,
    Ah7,
    A0,
    A1,
    A2,
    A3,
    A4,
    A5,
    A6,
    A7,
    B0,
    B1,
    B2,
    B3,
    B4,
    B5,
    B6,
    B7,
    Ch1,
    Ch2,
    Ch3,
    Ch4,
    Ch5,
    Ch6,
    Ch7,
    C1,
    C2,
    C3,
    C4,
    C5,
    C6,
    C7,
    C8,
    Dh1,
    Dh2,
    Dh3,
    Dh4,
    Dh5,
    Dh6,
    Dh7,
    D1,
    D2,
    D3,
    D4,
    D5,
    D6,
    D7,
    E1,
    E2,
    E3,
    E4,
    E5,
    E6,
    E7,
    Fh1,
    Fh2,
    Fh3,
    Fh4,
    Fh5,
    Fh6,
    Fh7,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    Gh1,
    Gh2,
    Gh3,
    Gh4,
    Gh5,
    Gh6,
    Gh7,
    G1,
    G2,
    G3,
    G4,
    G5,
    G6,
    G7,
    SlideFast1,
    SlideFast2,
    SlideFast3,
    SlideFast4,
    SlideFast5,
    SlideFast6,
    SlideFast7,
    SlideFast8,
    SlideFast9,
    SlideFast10,
    SlideFast11,
    SlideFast12,
    SlideSlow1,
    SlideSlow2,
    SlideSlow3,
    SlideSlow4,
    SlideSlow5,
    SlideSlow6,
    SlideSlow7,
    SlideSlow8,
    SlideSlow9,
    SlideSlow10,
    SlideSlow11,
    SlideSlow12,
    ClassMet,
    CowBell,
    Wood,
    AkcentMClass,
    AkcentSClass,
    AkcentMBell,
    AkcentSBell,
    AkcentMWood,
    AkcentSWood,
    Jingle_1,
    Jingle_2,
    Jingle_3,
    Strumming_1,
    Strumming_2,
    Strumming_3,
    Strumming_4,
};

/// The audio sources the audio manager can own. String n has four: `String`n, n`1`, n`2`, n`3`.
enum class AudioSourceNames : std::int32_t {
    Music = 0,
    String0,
    String01,
    String1,
    String11,
    String2,
    String21,
    String3,
    String31,
    String4,
    String41,
    String5,
    String51,
    Slide,
    MetronomAudioSource1,
    MetronomAudioSource2,
    MetronomAudioSource3,
    MetronomAudioSource4,
    MetronomAudioSource5,
    MetronomAudioSource6,
    MetronomAudioSource7,
    MetronomAudioSource8,
    StrummingEffectSource,
    String02,
    String12,
    String22,
    String32,
    String42,
    String52,
    String03,
    String13,
    String23,
    String33,
    String43,
    String53,
};

enum class AudioSoundsGroupNames : std::int32_t {
    FretSoundsGroup = 0,
    SlideSoundsGroup = 1,
    MetronomSoundGroup1 = 2,
    MetronomSoundGroup2 = 3,
    JingleSoundGroup = 4,
    StrummingSoundGroup = 5,
};

/// `NONE`: no mixer group, the source plays straight to the output.
enum class AudioMixerGroupsNames : std::int32_t {
    NONE = 0,
    Guitar = 1,
    Effects = 2,
    String0 = 3,
    String1 = 4,
    String2 = 5,
    String3 = 6,
    String4 = 7,
    String5 = 8,
    Metronome = 9,
};

enum class SnapshotsNames : std::int32_t {
    DefaultString = 0,
};

/// The value's name ("E2"); a number outside the enumeration reads as its decimal text.
std::string ToString(SoundNames value);
std::string ToString(AudioSourceNames value);
std::string ToString(AudioSoundsGroupNames value);
std::string ToString(AudioMixerGroupsNames value);
std::string ToString(SnapshotsNames value);

/// The value with exactly this name (case-sensitive); false, `value` untouched, for any other text.
bool TryParse(std::string_view name, SoundNames& value);
bool TryParse(std::string_view name, AudioSourceNames& value);
bool TryParse(std::string_view name, AudioSoundsGroupNames& value);
bool TryParse(std::string_view name, AudioMixerGroupsNames& value);
bool TryParse(std::string_view name, SnapshotsNames& value);

} // namespace Quorvel::Audio
