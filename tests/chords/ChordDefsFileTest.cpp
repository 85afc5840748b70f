/*
 * Loads the chord definitions from the source assets and checks them as music, not only as data.
 * The fixture points the resources and the preferences store at their folders, then has the
 * manager load. Chords are looked up by raising the library screen's change event and reading back
 * the manager's active library chord. Each shape is reduced to its pitch classes and lowest note,
 * which are held against a table of intervals for the chord's name; its frets are then measured
 * for reach and fingers. The spelling helpers serve the failure messages.
 */
#include "chords/ChordsManager.h"

#include "chords/ChordsPanel.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/Resources.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ChordDefsFileTest {
namespace {

using Platform::LogLevel;
using Quorvel::Guitar::Chord;
using Quorvel::Guitar::ChordsManager;

// A key note's index is its pitch class, with C as 0, and the shape test takes the root from it.
// The order is also the one the manager must list.
const std::vector<std::string> KeyNotes = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// Semitones above the root of each chord name's notes, and those of them a shape may leave out: the
// perfect fifth of a chord of four or more notes, and the tones below an eleventh or a thirteenth.
struct Formula {
    std::vector<int> notes;
    std::vector<int> mayLeaveOut;
};
// Intervals are folded by 12 when used, so a ninth, 14, is the same tone as 2. For "11", leaving
// out 4, 7 and 14 keeps 0, 10 and 17 required: C, A# and F on a C root.
const std::map<std::string, Formula> Formulas = {
    {"", {{0, 4, 7}, {}}},
    {"m", {{0, 3, 7}, {}}},
    {"7", {{0, 4, 7, 10}, {7}}},
    {"m7", {{0, 3, 7, 10}, {7}}},
    {"maj7", {{0, 4, 7, 11}, {7}}},
    {"6", {{0, 4, 7, 9}, {7}}},
    {"m6", {{0, 3, 7, 9}, {7}}},
    {"9", {{0, 4, 7, 10, 14}, {7}}},
    {"add9", {{0, 4, 7, 14}, {7}}},
    {"sus2", {{0, 2, 7}, {}}},
    {"sus4", {{0, 5, 7}, {}}},
    {"7sus4", {{0, 5, 7, 10}, {7}}},
    {"dim", {{0, 3, 6}, {}}},
    {"dim7", {{0, 3, 6, 9}, {}}},
    {"aug", {{0, 4, 8}, {}}},
    {"m7b5", {{0, 3, 6, 10}, {}}},
    {"5", {{0, 7}, {}}},
    {"6/9", {{0, 4, 7, 9, 14}, {7}}},
    {"m9", {{0, 3, 7, 10, 14}, {7}}},
    {"maj9", {{0, 4, 7, 11, 14}, {7}}},
    {"11", {{0, 4, 7, 10, 14, 17}, {4, 7, 14}}},
    {"m11", {{0, 3, 7, 10, 14, 17}, {7, 14}}},
    {"13", {{0, 4, 7, 10, 14, 17, 21}, {7, 14, 17}}},
    {"7b9", {{0, 4, 7, 10, 13}, {7}}},
    {"7#9", {{0, 4, 7, 10, 15}, {7}}},
    {"9sus4", {{0, 5, 7, 10, 14}, {7}}},
    {"mmaj7", {{0, 3, 7, 11}, {7}}},
    {"7#5", {{0, 4, 8, 10}, {}}},
    {"7b5", {{0, 4, 6, 10}, {}}},
};
// The order in which the manager must list the names; each also needs its entry in Formulas.
const std::vector<std::string> NamesInOrder = {
    "",     "m", "7",   "m7", "maj7", "6",  "m6",  "9",  "add9", "sus2", "sus4",  "7sus4", "dim", "dim7", "aug",
    "m7b5", "5", "6/9", "m9", "maj9", "11", "m11", "13", "7b9",  "7#9",  "9sus4", "mmaj7", "7#5", "7b5"};

// MIDI notes of the open strings, sixth string first: E2 A2 D3 G3 B3 E4.
constexpr int OpenStrings[Chord::STRINGS_COUNT] = {40, 45, 50, 55, 59, 64};
const char* const NoteNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

struct Sound {
    std::set<int> pitchClasses;
    // Above any real note, so the first sounding string replaces it. A fully muted shape would
    // keep it, and fails the count of sounding strings.
    int lowest = 1000;
};

Sound Sounded(const Chord& chord)
{
    // For C major, x 3 2 0 1 0, the notes are 48, 52, 55, 60 and 64: pitch classes 0, 4 and 7,
    // with 48 the lowest.
    Sound sound;
    for (std::size_t string = 0; string < Chord::STRINGS_COUNT; ++string) {
        const int fret = chord.FretPositions()[string];
        if (fret >= 0) {
            const int note = OpenStrings[string] + fret;
            sound.pitchClasses.insert(note % 12);
            sound.lowest = std::min(sound.lowest, note);
        }
    }
    return sound;
}

std::string FretText(const Chord& chord)
{
    std::string text;
    for (const int fret : chord.FretPositions()) {
        text += std::string(text.empty() ? "" : " ") + (fret < 0 ? std::string("x") : std::to_string(fret));
    }
    return text;
}

std::string Spell(const std::set<int>& pitchClasses)
{
    // The set runs upwards from C and not from the root, so G7 is spelt "D F G B".
    std::string text;
    for (const int pitchClass : pitchClasses) {
        text += std::string(text.empty() ? "" : " ") + NoteNames[pitchClass];
    }
    return text;
}

// Fingers a hand needs: one per fret, plus one for each break in it where a string between two notes of
// that fret sounds lower (a barre cannot lie across it).
int FingersNeeded(const Chord::Positions& frets)
{
    std::set<int> used;
    for (const int fret : frets) {
        if (fret > 0) {
            used.insert(fret);
        }
    }
    int fingers = 0;
    for (const int fret : used) {
        // The last string seen at this fret; -1 until there is one, so the first always costs a
        // finger.
        int last = -1;
        for (int string = 0; string < static_cast<int>(Chord::STRINGS_COUNT); ++string) {
            if (frets[string] != fret) {
                continue;
            }
            ++fingers;
            if (last >= 0) {
                // Muted strings and higher frets between the two do not break a barre, and
                // neighbours have nothing between them. F, 1 3 3 2 1 1, needs one finger for each
                // of frets 1, 2 and 3. G, 3 2 0 0 0 3, needs two at fret 3, as the strings between
                // sound lower, and three in all.
                const bool barre = std::all_of(frets.begin() + last + 1, frets.begin() + string,
                                               [&](int between) { return between < 0 || between >= fret; });
                if (barre) {
                    --fingers;
                }
            }
            last = string;
        }
    }
    return fingers;
}

class ChordDefsFileTest : public TestSupport::EngineFixture {
protected:
    ChordDefsFileTest()
    {
        // Both places are set before the load, which reads the definitions from the resources and
        // the user's chords from the preferences.
        Platform::Resources::Get().SetRoots({QUORVEL_SOURCE_ASSETS});
        Platform::PlayerPrefs::Get().Open(dataDir.Path());
        manager.LoadChordsFromXml();
    }

    // Every chord of the library, through the names the library screen lists.
    std::vector<const Chord*> AllChords()
    {
        std::vector<const Chord*> chords;
        for (const std::string& keyNote : manager.GetKeyNotesArray()) {
            for (const std::string& name : manager.GetChordNamesArray(keyNote)) {
                ChordsPanelLookUp(keyNote, name);
                chords.push_back(manager.ActiveLibaryChord());
            }
        }
        return chords;
    }

    /// Looks the chord up as the chord library screen does.
    static void ChordsPanelLookUp(const std::string& keyNote, const std::string& name)
    {
        Quorvel::Guitar::ChordsPanel::OnLibaryChordChange.Invoke(keyNote, name, "1");
    }

    ChordsManager manager;
};

TEST_F(ChordDefsFileTest, LoadsWithoutAComplaintAndHoldsEveryNameForEveryKeyNote)
{
    // The load ran in the fixture's constructor and the log has not been cleared since, so these
    // counts cover it.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "the empty store of a first run is no fault";
    EXPECT_EQ(log.Count(LogLevel::Debug, "UserChordsData not loaded From Player Prefs"), 1);

    EXPECT_EQ(manager.GetKeyNotesArray(), KeyNotes);
    for (const std::string& keyNote : KeyNotes) {
        // Variant 1 only, so each name is listed once.
        EXPECT_EQ(manager.GetChordNamesArray(keyNote), NamesInOrder) << keyNote;
    }
}

TEST_F(ChordDefsFileTest, HoldsTheDefaultUserChords)
{
    std::vector<std::string> ids;
    for (const Chord* chord : manager.UserChords()) {
        ids.push_back(chord->Id());
    }
    // An identifier is key note, name and derivation; a major chord has an empty name, hence
    // "F;;1".
    EXPECT_EQ(ids, (std::vector<std::string>{"G;7;1", "F;;1", "C;;1", "E;7;1", "D;m;1", "A;m;1"}));
}

TEST_F(ChordDefsFileTest, EveryShapeSoundsItsChordWithTheRootLowestAndFitsAHand)
{
    const auto chords = AllChords();
    // 12 key notes by 29 names, 348 chords. A failed lookup would still add a null pointer and
    // keep the count right, so each pointer is checked as well.
    ASSERT_EQ(chords.size(), KeyNotes.size() * NamesInOrder.size());
    for (const Chord* chord : chords) {
        ASSERT_NE(chord, nullptr);
        const std::string label = chord->Id() + " (" + FretText(*chord) + ")";
        EXPECT_EQ(chord->Derivation(), 1) << label;

        const auto keyNote = std::find(KeyNotes.begin(), KeyNotes.end(), chord->Keynote());
        ASSERT_NE(keyNote, KeyNotes.end()) << label;
        const int root = static_cast<int>(keyNote - KeyNotes.begin());
        const auto formula = Formulas.find(chord->Name());
        ASSERT_NE(formula, Formulas.end()) << label;

        std::set<int> chordTones;
        for (const int interval : formula->second.notes) {
            chordTones.insert((root + interval) % 12);
        }
        const Sound sound = Sounded(*chord);
        std::set<int> required = chordTones;
        for (const int interval : formula->second.mayLeaveOut) {
            required.erase((root + interval) % 12);
        }
        // Two inclusions: no sounded tone may be foreign to the chord, and below, no required tone
        // may be missing. std::includes needs sorted ranges, which the sets give.
        EXPECT_TRUE(
            std::includes(chordTones.begin(), chordTones.end(), sound.pitchClasses.begin(), sound.pitchClasses.end()))
            << label << " sounds " << Spell(sound.pitchClasses) << ", the chord is " << Spell(chordTones);
        EXPECT_TRUE(
            std::includes(sound.pitchClasses.begin(), sound.pitchClasses.end(), required.begin(), required.end()))
            << label << " sounds " << Spell(sound.pitchClasses) << ", the chord is " << Spell(chordTones);
        EXPECT_EQ(sound.lowest % 12, root) << label << " has " << NoteNames[sound.lowest % 12] << " in the bass";

        // Open and muted strings do not count towards the reach. With no fretted string the start
        // values stay, and 0 - 25 passes the limit of 3.
        int lowestFret = 25;
        int highestFret = 0;
        int sounding = 0;
        for (const int fret : chord->FretPositions()) {
            EXPECT_GE(fret, Chord::INACTIVE_STRING) << label;
            sounding += fret >= 0 ? 1 : 0;
            if (fret > 0) {
                lowestFret = std::min(lowestFret, fret);
                highestFret = std::max(highestFret, fret);
            }
        }
        EXPECT_GE(sounding, 3) << label;
        EXPECT_LE(highestFret - lowestFret, 3) << label << " spans more than four frets";
        EXPECT_LE(FingersNeeded(chord->FretPositions()), 4) << label;
    }
}

TEST_F(ChordDefsFileTest, TheWellKnownOpenShapesAreThere)
{
    struct Case {
        const char* keyNote;
        const char* name;
        Chord::Positions frets;
    };
    const Case cases[] = {
        {"C", "", {-1, 3, 2, 0, 1, 0}}, {"A", "m", {-1, 0, 2, 2, 1, 0}}, {"D", "m", {-1, -1, 0, 2, 3, 1}},
        {"E", "7", {0, 2, 0, 1, 0, 0}}, {"G", "7", {3, 2, 0, 0, 0, 1}},  {"F", "", {1, 3, 3, 2, 1, 1}},
        {"G", "", {3, 2, 0, 0, 0, 3}},  {"E", "m", {0, 2, 2, 0, 0, 0}},  {"D", "", {-1, -1, 0, 2, 3, 2}},
    };
    for (const Case& c : cases) {
        ChordsPanelLookUp(c.keyNote, c.name);
        const Chord* chord = manager.ActiveLibaryChord();
        ASSERT_NE(chord, nullptr) << c.keyNote << c.name;
        EXPECT_EQ(chord->FretPositions(), c.frets) << c.keyNote << c.name;
    }
}

} // namespace
} // namespace ChordDefsFileTest
