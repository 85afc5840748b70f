// The note tables, the note names and the pitch conversion, checked against an independent reckoning
// of the guitar's tuning.

#include "audio/GuitarSounds.h"
#include "audio/GuitarNote.h"
#include "audio/Midi.h"
#include "audio/PitchConverter.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string>

namespace GuitarSoundsTest {
namespace {

using namespace Quorvel::Guitar;
using Quorvel::Audio::SoundNames;
using Quorvel::Audio::ToString;

// MIDI keys of the open strings, highest (string 0, E4) to lowest (string 5, E2).
constexpr std::array<int, 6> OpenStringKeys{64, 59, 55, 50, 45, 40};

// Key 60 gives C4: 60 / 12 - 1 = 4, and 60 % 12 = 0 picks the letter. The sharp sign is passed in
// because the enum spells it "h" (Ch4) and the label "#" (C#4). The key must not be negative,
// since the remainder is used as an index; the test passes 40 to 88.
std::string ScientificName(int key, const char* sharp)
{
    static constexpr std::array<const char*, 12> letters{"C", "C", "D", "D", "E", "F", "F", "G", "G", "A", "A", "B"};
    static constexpr std::array<bool, 12> sharps{false, true,  false, true,  false, false,
                                                 true,  false, true,  false, true,  false};
    const auto pc = static_cast<std::size_t>(key % 12);
    return std::string(letters[pc]) + (sharps[pc] ? sharp : "") + std::to_string(key / 12 - 1);
}

// The setup in use is the store's: a fresh one is standard tuning with no capo.
class FretSounds : public TestSupport::EngineFixture { };

TEST_F(FretSounds, EveryStringAndFretHoldsTheNoteThatManySemitonesAboveTheOpenString)
{
    for (int s = 0; s < 6; ++s) {
        for (int f = 0; f <= 24; ++f) {
            SCOPED_TRACE("string " + std::to_string(s) + " fret " + std::to_string(f));
            const int key = OpenStringKeys[static_cast<std::size_t>(s)] + f;
            const FretTouchResult result(s, f);
            EXPECT_EQ(ToString(GuitarSounds::GetFretSoundName(result)), ScientificName(key, "h"));
            EXPECT_EQ(GuitarSounds::GetFretSoundNameString(result), ScientificName(key, "#"));
            // The table is flat, a row of 25 frets for each string: string 2 fret 5 is entry 55,
            // which holds key 55 + 5 = 60, C4.
            EXPECT_EQ(GuitarSounds::fretSoundNames[static_cast<std::size_t>(25 * s + f)],
                      GuitarSounds::GetFretSoundName(result));
        }
    }
}

struct LookupCase {
    int string;
    int fret;
    SoundNames sound;
    std::optional<std::string> label;
};

TEST_F(FretSounds, LookupsGoByTheFlatIndexAndGiveNullOutsideTheTable)
{
    // The index is 25 * string + fret, and the table has 150 entries. {0, 25} gives 25, string 1's
    // open note, and {1, -1} gives 24, string 0's last fret. {0, -1} gives -1, while {5, 25} and
    // {6, 0} both give 150, one past the end.
    const LookupCase cases[] = {
        {5, 0, SoundNames::E2, "E2"},
        {0, 24, SoundNames::E6, "E6"},
        {2, 5, SoundNames::C4, "C4"},
        {1, 1, SoundNames::C4, "C4"},
        {3, 6, SoundNames::Gh3, "G#3"},
        {0, 25, SoundNames::B3, "B3"}, // reads on into string 1's row
        {1, -1, SoundNames::E6, "E6"}, // back into string 0's row
        {0, -1, SoundNames::Null, std::nullopt},
        {5, 25, SoundNames::Null, std::nullopt},
        {6, 0, SoundNames::Null, std::nullopt},
        {-1, 0, SoundNames::Null, std::nullopt},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(FretTouchResult(c.string, c.fret).ToString());
        EXPECT_EQ(GuitarSounds::GetFretSoundName({c.string, c.fret}), c.sound);
        const auto label = GuitarSounds::GetFretSoundNameString({c.string, c.fret});
        EXPECT_EQ(label ? std::optional<std::string>(*label) : std::nullopt, c.label);
    }
}

// Frets count from the nut, not from the capo, so the note is the open note plus the larger of
// fret and capo. With capo 3, string 2 gives 55 + 3 = 58 at frets 1 and 3 alike, and string 0 at
// fret 5 stays 64 + 5 = 69.
TEST(GuitarSounds, ANoteIsTheTuningsOpenNotePlusTheFretAndBelowTheCapoTheStringOpenAtTheCapo)
{
    const Tuning standard;
    const Tuning dropD = *Tuning::FromPreset("Drop D");
    // The extremes tried here: five semitones down takes the sixth string to 40 - 5 = 35, and
    // three up takes the first string at fret 24 to 64 + 3 + 24 = 91.
    const Tuning lowest = *Tuning::Custom({-5, -5, -5, -5, -5, -5});
    const Tuning highest = *Tuning::Custom({3, 3, 3, 3, 3, 3});
    const struct {
        const char* what;
        const Tuning& tuning;
        int capo;
        int string;
        int fret;
        SoundNames sound;
        int midiNote;
        const char* label;
    } cases[] = {
        {"standard, open sixth", standard, 0, 5, 0, SoundNames::E2, 40, "E2"},
        {"drop D sixth, below standard's lowest note", dropD, 0, 5, 0, SoundNames::D2, 38, "D2"},
        {"drop D sixth at fret 2", dropD, 0, 5, 2, SoundNames::E2, 40, "E2"},
        {"drop D fifth string as standard", dropD, 0, 4, 3, SoundNames::C3, 48, "C3"},
        {"capo 3, open", standard, 3, 5, 0, SoundNames::G2, 43, "G2"},
        {"capo 3, a fret below it", standard, 3, 2, 1, SoundNames::Ah3, 58, "A#3"},
        {"capo 3, at it", standard, 3, 2, 3, SoundNames::Ah3, 58, "A#3"},
        {"capo 3, above it", standard, 3, 0, 5, SoundNames::A4, 69, "A4"},
        {"capo 12, open first string", standard, 12, 0, 0, SoundNames::E5, 76, "E5"},
        {"lowest note, B1", lowest, 0, 5, 0, SoundNames::B1, 35, "B1"},
        {"highest note, G6", highest, 0, 0, 24, SoundNames::G6, 91, "G6"},
        {"capo 12 in the highest tuning, fret 24", highest, 12, 0, 24, SoundNames::G6, 91, "G6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto sound = GuitarSounds::SoundAt({c.string, c.fret}, c.tuning, c.capo);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->sound, c.sound);
        EXPECT_EQ(sound->midiNote, c.midiNote);
        EXPECT_EQ(sound->label, c.label);
        // No case expects -1, so a sound without a MIDI note fails here and an empty optional is
        // not read.
        EXPECT_EQ(MidiNoteOf(sound->sound).value_or(-1), c.midiNote) << "the recording is the note";
    }
    // Raising fret -1 to the capo would give 3, a valid fret, so the range has to be judged on the
    // touched fret, before the capo counts.
    EXPECT_FALSE(GuitarSounds::SoundAt({0, -1}, standard, 3)) << "outside the table stays outside";
    EXPECT_FALSE(GuitarSounds::SoundAt({6, 0}, dropD, 0));
}

TEST(GuitarSounds, EveryPresetAndCapoReachesOnlyNotesThereAreRecordingsOf)
{
    for (const auto& preset : Tuning::Presets()) {
        const auto tuning = *Tuning::FromPreset(preset.name);
        for (int capo = 0; capo <= 12; ++capo) {
            for (int s = 0; s < 6; ++s) {
                for (int f = 0; f <= 24; ++f) {
                    const auto sound = GuitarSounds::SoundAt({s, f}, tuning, capo);
                    ASSERT_TRUE(sound) << preset.name << " capo " << capo << " string " << s << " fret " << f;
                    // Touches number the strings from the highest and a tuning from the lowest,
                    // hence 5 - s: touch string 5 is the tuning's string 0.
                    EXPECT_EQ(sound->midiNote, tuning.NoteAt(5 - static_cast<std::size_t>(s), std::max(f, capo)));
                    EXPECT_EQ(MidiNoteOf(sound->sound).value_or(-1), sound->midiNote);
                }
            }
        }
    }
}

class SlideSounds : public TestSupport::EngineFixture { };

TEST_F(SlideSounds, ASpeedAboveTwentyPicksAmongTheTwelveFastSlidesAndTwentyOrLessAmongTheSlow)
{
    struct Case {
        float speed;
        const char* prefix;
    };
    for (const Case c :
         {Case{20.01f, "SlideFast"}, Case{75.0f, "SlideFast"}, Case{20.0f, "SlideSlow"}, Case{0.0f, "SlideSlow"}}) {
        SCOPED_TRACE(c.speed);
        std::set<std::string> seen;
        // The pick varies from call to call. If the twelve are equally likely, a given slide is
        // missing from 400 draws with a chance of (11/12)^400, below 1e-15, so the count of twelve
        // does not fail by bad luck.
        for (int i = 0; i < 400; ++i) {
            const std::string name = ToString(GuitarSounds::GetSlideSoundName(c.speed));
            EXPECT_TRUE(name.starts_with(c.prefix)) << name;
            seen.insert(name);
        }
        EXPECT_EQ(seen.size(), 12u) << "every one of the twelve comes up";
    }
    // Twelve fast slides come first, then twelve slow, each group in text order: 1, 10, 11, 12, 2
    // and on to 9. So entry 4 is number 2, and entry 23, the last slow one, is number 9.
    EXPECT_EQ(GuitarSounds::slideSoundNames[1], SoundNames::SlideFast10);
    EXPECT_EQ(GuitarSounds::slideSoundNames[4], SoundNames::SlideFast2);
    EXPECT_EQ(GuitarSounds::slideSoundNames[12], SoundNames::SlideSlow1);
    EXPECT_EQ(GuitarSounds::slideSoundNames[23], SoundNames::SlideSlow9);
}

TEST(PitchConverter, TwelveSemitonesAreTheTwelfthPowerOfTheRoundedBaseJustUnderAnOctave)
{
    const float twelve = PitchConverter::SemitoneToPitch(12);
    // The power is taken in double and narrowed once; the comparison is exact, so rounding at each
    // step could break it. The base is about 3e-6 below the twelfth root of 2, which over twelve
    // steps gives roughly 1.99993.
    EXPECT_EQ(twelve, static_cast<float>(std::pow(1.0594600439071655, 12.0)));
    EXPECT_LT(twelve, 2.0f);
    EXPECT_GT(twelve, 1.9999f);
    EXPECT_EQ(PitchConverter::SemitoneToPitch(12.0f), twelve);
    EXPECT_EQ(PitchConverter::SemitoneToPitch(0), 1.0f);
    EXPECT_EQ(PitchConverter::SemitoneToPitch(-3), PitchConverter::SemitoneToPitch(-3.0f));
    EXPECT_FLOAT_EQ(PitchConverter::SemitoneToPitch(0.5f) * PitchConverter::SemitoneToPitch(0.5f),
                    PitchConverter::SemitoneToPitch(1));
}

TEST(Midi, KeysAreNamedByPitchClassAndKeyDivTwelveAndFailOutsideTheMidiRange)
{
    // The octave is key / 12 with nothing taken off, so key 40 is E3 here while the guitar's own
    // name for it is E2. 127 is 10 * 12 + 7, the G of octave 10 and the last valid key.
    const std::pair<int, const char*> cases[] = {
        {60, "C5"}, {40, "E3"},   {61, "Ch5"},   {0, "C0"},    {11, "B0"},
        {69, "A5"}, {127, "G10"}, {128, "fail"}, {-1, "fail"}, {1000, "fail"},
    };
    for (const auto& [note, name] : cases) {
        EXPECT_EQ(Midi::getKeyType(note), name) << note;
    }
}

} // namespace
} // namespace GuitarSoundsTest
