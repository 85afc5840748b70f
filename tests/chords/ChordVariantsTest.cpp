// A chord's voicings as the library steps through them: the record that keeps the choice, the list the
// steps go round, and the chord button that plays the chosen one.

#include "chords/ChordVariants.h"
#include "chords/ChordLibraryEditButton.h"
#include "chords/ChordModeFixture.h"
#include "chords/ChordVoicings.h"
#include "chords/ChordXmlData.h"
#include "chords/ChordsPanel.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ChordVariantsTest {
namespace {

using namespace Quorvel::Guitar;

TEST(ChordVariants, TheRecordReadsWhatItWroteSkipsWhatItCannotReadAndKeepsANewerVersionsElements)
{
    // The second entry has a sharp and a two-digit number, so the round trip covers more than
    // plain letters and single digits.
    const ChordVariants::Chosen chosen{{"C;;1", 2}, {"F#;m7;1", 11}};
    const auto text = ChordVariants::Write("", chosen);
    EXPECT_EQ(ChordVariants::Read(text), chosen);

    // An entry needs an id and a number above zero. In the third case "two", the entry without an
    // id and -1 all drop out, while the valid E entry after them is still read, so one bad entry
    // does not end the reading. Zero stands for the first voicing, which is what a chord without
    // an entry gets anyway.
    const struct {
        const char* what;
        const char* text;
        ChordVariants::Chosen read;
    } cases[] = {
        {"nothing stored", "", {}},
        {"no such record", "<Settings/>", {}},
        {"a bad number and a missing id are skipped",
         R"(<ChordVariants><Chord id="C;;1">two</Chord><Chord>3</Chord><Chord id="D;;1">-1</Chord>)"
         R"(<Chord id="E;;1">4</Chord></ChordVariants>)",
         {{"E;;1", 4}}},
        {"the first voicing is no choice", R"(<ChordVariants><Chord id="C;;1">0</Chord></ChordVariants>)", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChordVariants::Read(c.text), c.read);
    }

    // Write takes the stored text as its starting point and puts the choices into it. Building the
    // record from nothing would pass the round trip above but lose the Later element here.
    const auto rewritten = ChordVariants::Write(R"(<ChordVariants><Later>1</Later></ChordVariants>)", chosen);
    EXPECT_NE(rewritten.find("<Later>1</Later>"), std::string::npos);
    EXPECT_EQ(ChordVariants::Read(rewritten), chosen);
}

TEST(ChordVariants, InStandardTuningTheShippedVoicingComesFirstOnceAndUnderACapoTheFindersListAlone)
{
    ChordXmlData data;
    data.keynote = "C";
    data.name = "";
    data.fretPositions = "x 3 2 0 1 0";
    const Chord chord(data);
    const Tuning standard;

    const auto open = ChordVoicings::VariantsFor(chord, standard, 0);
    ASSERT_GE(open.size(), 2u);
    EXPECT_EQ(open.front(), chord.FretPositions());
    // A set drops equal voicings, so equal sizes mean no repeats. This catches the shipped voicing
    // being put in front while the finder's own copy stays further down.
    EXPECT_EQ(std::set<Chord::Positions>(open.begin(), open.end()).size(), open.size()) << "no voicing twice";

    const auto capo = ChordVoicings::VariantsFor(chord, standard, 5);
    ASSERT_FALSE(capo.empty());
    // The head of the list must be the voicing PositionsFor gives for the same tuning and capo, so
    // that stepping starts from what is played.
    EXPECT_EQ(capo.front(), ChordVoicings::PositionsFor(chord, standard, 5));
}

// Drives the library's arrow buttons and reads the outcome back as frets played in chord mode, so
// a test covers the way from a step to the sounding string.
class ChordVariantsInTheLibrary : public TestSupport::ChordModeFixture {
protected:
    ChordVariantsInTheLibrary() { OpenChords(); }

    void Step(const char* buttonName)
    {
        // The library is hidden until opened; its buttons are there all the same.
        auto* object = engine->FindObjectOfType<ChordsPanel>()->GetGameObject().FindInDescendants(buttonName);
        // An ASSERT leaves only this helper, not the test that called it. The test is marked as
        // failed but carries on with its next line.
        ASSERT_NE(object, nullptr);
        auto* button = object->GetComponent<ChordLibraryEditButton>();
        ASSERT_NE(button, nullptr);
        engine->FindObjectOfType<ChordsPanel>()->ButtonClickAction(*button);
        Frames(1);
    }
    /// The frets the active chord's button plays, string by string.
    Chord::Positions Played()
    {
        // Plays recorded earlier must go first, or they would be mixed into this reading.
        plays.clear();
        for (int string = 0; string < 6; ++string) {
            Controller().PlayString(string);
        }
        // Frets are filed by the string index in the result, not by the order of plays. A string
        // without a recorded play keeps 0, which looks the same as an open string.
        Chord::Positions frets{};
        for (const auto& play : plays) {
            frets[static_cast<std::size_t>(play.result.StringIndex)] = play.result.FretIndex;
        }
        return frets;
    }
};

TEST_F(ChordVariantsInTheLibrary, TheArrowsStepRoundTheVoicingsAndTheChordsButtonPlaysTheOneChosen)
{
    // Two selections have to agree: Played sounds the active chord, while Step changes the
    // library's chord. If only one were Am, the steps would not show in what is played.
    Activate("A", "m");
    // Chosen in the library's lists too: the arrows step the library's chord.
    ChordsPanel::OnLibaryChordChange.Invoke("A", "m", "1");
    Frames(1);
    const Chord& chord = *Chords().ActiveChord();
    const auto variants = ChordVoicings::VariantsFor(chord);
    // Three voicings keep the checks apart. With only two, stepping back past the first would land
    // on 1, the same index a step forward gives.
    ASSERT_GE(variants.size(), 3u);
    const auto shipped = Played();

    Step("NextVariantButton");
    EXPECT_EQ(ChordVariants::Of(chord.Id()), 1);
    const auto second = Played();
    EXPECT_NE(second, shipped);
    EXPECT_EQ(ChordVoicings::PositionsFor(chord), variants[1]);

    // The choice stands at 1, so the first step back reaches 0 and the second goes round to the
    // last index; with five voicings that would be 4. One step forward then returns to 0.
    Step("PreviousVariantButton");
    Step("PreviousVariantButton");
    EXPECT_EQ(ChordVariants::Of(chord.Id()), static_cast<int>(variants.size()) - 1) << "round past the first";
    Step("NextVariantButton");
    EXPECT_EQ(ChordVariants::Of(chord.Id()), 0);
    EXPECT_EQ(Played(), shipped);

    // Kept under its own key, read back as a new start reads it.
    Step("NextVariantButton");
    // The text comes from the preferences, not from ChordVariants' memory. It must hold a single
    // entry with 1, so the earlier steps replaced the chord's choice and did not pile up.
    const auto stored = Platform::PlayerPrefs::GetString(ChordVariants::Key);
    EXPECT_EQ(ChordVariants::Read(stored), (ChordVariants::Chosen{{chord.Id(), 1}}));
}

} // namespace
} // namespace ChordVariantsTest
