/*
 * Converts the audio enumerations to their names and back. Each enumeration has a table whose
 * index is the value; ToString reads the table at that index, and TryParse searches it for the
 * text and returns the index as the value. The tables must therefore follow the order of the
 * enumerations, which the static assertions check in part at compile time. The texts are more than
 * labels: the audio manager recognises clips by them and builds template paths from them.
 */
#include "audio/AudioNames.h"

#include <array>
#include <cstddef>

namespace Quorvel::Audio {

namespace {

// Index = value: every enumeration here numbers its values from 0 without gaps.
constexpr std::array<std::string_view, 129> SoundNamesTable{
    "Null",        "Ah0",         "Ah1",         "Ah2",        "Ah3",          "Ah4",          "Ah5",
    "Ah6",         "Ah7",         "A0",          "A1",         "A2",           "A3",           "A4",
    "A5",          "A6",          "A7",          "B0",         "B1",           "B2",           "B3",
    "B4",          "B5",          "B6",          "B7",         "Ch1",          "Ch2",          "Ch3",
    "Ch4",         "Ch5",         "Ch6",         "Ch7",        "C1",           "C2",           "C3",
    "C4",          "C5",          "C6",          "C7",         "C8",           "Dh1",          "Dh2",
    "Dh3",         "Dh4",         "Dh5",         "Dh6",        "Dh7",          "D1",           "D2",
    "D3",          "D4",          "D5",          "D6",         "D7",           "E1",           "E2",
    "E3",          "E4",          "E5",          "E6",         "E7",           "Fh1",          "Fh2",
    "Fh3",         "Fh4",         "Fh5",         "Fh6",        "Fh7",          "F1",           "F2",
    "F3",          "F4",          "F5",          "F6",         "F7",           "Gh1",          "Gh2",
    "Gh3",         "Gh4",         "Gh5",         "Gh6",        "Gh7",          "G1",           "G2",
    "G3",          "G4",          "G5",          "G6",         "G7",           "SlideFast1",   "SlideFast2",
    "SlideFast3",  "SlideFast4",  "SlideFast5",  "SlideFast6", "SlideFast7",   "SlideFast8",   "SlideFast9",
    "SlideFast10", "SlideFast11", "SlideFast12", "SlideSlow1", "SlideSlow2",   "SlideSlow3",   "SlideSlow4",
    "SlideSlow5",  "SlideSlow6",  "SlideSlow7",  "SlideSlow8", "SlideSlow9",   "SlideSlow10",  "SlideSlow11",
    "SlideSlow12", "ClassMet",    "CowBell",     "Wood",       "AkcentMClass", "AkcentSClass", "AkcentMBell",
    "AkcentSBell", "AkcentMWood", "AkcentSWood", "Jingle_1",   "Jingle_2",     "Jingle_3",     "Strumming_1",
    "Strumming_2", "Strumming_3", "Strumming_4",
};

// The names of one string are not adjacent. For string n they stand at 1 + 2n, 2 + 2n, 23 + n and
// 29 + n, so String2, String21, String22 and String23 are 5, 6, 25 and 31. A new name belongs at
// the end, since inserting one would shift the values after it.
constexpr std::array<std::string_view, 35> AudioSourceNamesTable{
    "Music",
    "String0",
    "String01",
    "String1",
    "String11",
    "String2",
    "String21",
    "String3",
    "String31",
    "String4",
    "String41",
    "String5",
    "String51",
    "Slide",
    "MetronomAudioSource1",
    "MetronomAudioSource2",
    "MetronomAudioSource3",
    "MetronomAudioSource4",
    "MetronomAudioSource5",
    "MetronomAudioSource6",
    "MetronomAudioSource7",
    "MetronomAudioSource8",
    "StrummingEffectSource",
    "String02",
    "String12",
    "String22",
    "String32",
    "String42",
    "String52",
    "String03",
    "String13",
    "String23",
    "String33",
    "String43",
    "String53",
};

// These texts become the last part of the template path and the names of the group objects, so a
// spelling changed here changes which resource is loaded.
constexpr std::array<std::string_view, 6> AudioSoundsGroupNamesTable{
    "FretSoundsGroup",     "SlideSoundsGroup", "MetronomSoundGroup1",
    "MetronomSoundGroup2", "JingleSoundGroup", "StrummingSoundGroup",
};

// NONE, at index 0, is the value for which the manager sets no mixer group on a source.
constexpr std::array<std::string_view, 10> AudioMixerGroupsNamesTable{
    "NONE", "Guitar", "Effects", "String0", "String1", "String2", "String3", "String4", "String5", "Metronome",
};

constexpr std::array<std::string_view, 1> SnapshotsNamesTable{"DefaultString"};

// Compares the declared array size with the last value, 128 + 1 = 129. It does not count the names
// written: a list that is too short still compiles, with empty entries at its end.
static_assert(SoundNamesTable.size() == static_cast<std::size_t>(SoundNames::Strumming_4) + 1);
// Checks inside the table catch what the size cannot. A name left out before E2, at 55, or before
// ClassMet, at 113, would move it off its index and stop the build.
static_assert(SoundNamesTable[static_cast<std::size_t>(SoundNames::E2)] == "E2");
static_assert(SoundNamesTable[static_cast<std::size_t>(SoundNames::ClassMet)] == "ClassMet");
static_assert(AudioSourceNamesTable.size() == static_cast<std::size_t>(AudioSourceNames::String53) + 1);
static_assert(AudioSourceNamesTable[static_cast<std::size_t>(AudioSourceNames::StrummingEffectSource)] ==
              "StrummingEffectSource");
static_assert(AudioSoundsGroupNamesTable.size() ==
              static_cast<std::size_t>(AudioSoundsGroupNames::StrummingSoundGroup) + 1);
static_assert(AudioMixerGroupsNamesTable.size() == static_cast<std::size_t>(AudioMixerGroupsNames::Metronome) + 1);

// The table and the enumeration are separate template arguments, so the compiler does not check
// that they belong together; each overload below has to pair them. A value outside the table gives
// its number, so 200 in the sound table becomes "200", a text that Parse does not turn back.
template <class E, std::size_t N>
std::string NameOf(const std::array<std::string_view, N>& table, E value)
{
    const auto index = static_cast<std::int64_t>(value);
    if (index < 0 || index >= static_cast<std::int64_t>(N)) {
        return std::to_string(index);
    }
    return std::string(table[static_cast<std::size_t>(index)]);
}

// Compares the whole text exactly, including case, from index 0 upwards. On failure value keeps
// what it held, so callers must go by the result.
template <class E, std::size_t N>
bool Parse(const std::array<std::string_view, N>& table, std::string_view name, E& value)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i] == name) {
            value = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

} // namespace

// The overload is chosen by the enumeration's type, which lets callers write ToString for any of
// them without naming a table.
std::string ToString(SoundNames value) { return NameOf(SoundNamesTable, value); }
std::string ToString(AudioSourceNames value) { return NameOf(AudioSourceNamesTable, value); }
std::string ToString(AudioSoundsGroupNames value) { return NameOf(AudioSoundsGroupNamesTable, value); }
std::string ToString(AudioMixerGroupsNames value) { return NameOf(AudioMixerGroupsNamesTable, value); }
std::string ToString(SnapshotsNames value) { return NameOf(SnapshotsNamesTable, value); }

// Decides which sound a loaded clip is: a clip named "E2" gives the value 55. The text "Null" also
// succeeds, with value 0, so a zero value alone does not mean failure.
bool TryParse(std::string_view name, SoundNames& value) { return Parse(SoundNamesTable, name, value); }
bool TryParse(std::string_view name, AudioSourceNames& value) { return Parse(AudioSourceNamesTable, name, value); }
bool TryParse(std::string_view name, AudioSoundsGroupNames& value)
{
    return Parse(AudioSoundsGroupNamesTable, name, value);
}
bool TryParse(std::string_view name, AudioMixerGroupsNames& value)
{
    return Parse(AudioMixerGroupsNamesTable, name, value);
}
bool TryParse(std::string_view name, SnapshotsNames& value) { return Parse(SnapshotsNamesTable, name, value); }

} // namespace Quorvel::Audio
