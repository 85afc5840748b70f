/*
 * Checks which frets ChordVoicings picks for a chord, first with tuning and capo passed in, then
 * with the guitar setup currently in force. MakeChord supplies chords with shipped frets, and the
 * expected positions show when those frets are kept and when a new voicing replaces them.
 */
#include "chords/ChordVoicings.h"

#include "chords/ChordXmlData.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace ChordVoicingsTest {
namespace {

using namespace Quorvel::Guitar;

Chord MakeChord(const char* keynote, const char* name, const char* frets)
{
    ChordXmlData data;
    data.keynote = keynote;
    data.name = name;
    data.fretPositions = frets;
    return Chord(data);
}

TEST(ChordVoicings, AChordSoundsItselfUnderAnyCapoAndInStandardTuningWithNoCapoKeepsItsShippedFrets)
{
    const Tuning standard;
    // Frets count from the nut, not from the capo. With the capo at 5, {8, 7, 5, 5, 5, 8} is 3 2 0
    // 0 0 3 above it, a G shape, and G raised five semitones sounds C. The shape name is empty
    // whenever the capo is 0, also in drop D.
    const struct {
        const char* what;
        Chord chord;
        Tuning tuning;
        int capo;
        Chord::Positions frets;
        const char* shape;
    } cases[] = {
        {"C, no capo: as shipped", MakeChord("C", "", "x 3 2 0 1 0"), standard, 0, {-1, 3, 2, 0, 1, 0}, ""},
        {"a shipped voicing the finder would not rank first stays",
         MakeChord("G", "", "3 2 0 0 3 3"),
         standard,
         0,
         {3, 2, 0, 0, 3, 3},
         ""},
        {"C with the capo at 5: a G shape there",
         MakeChord("C", "", "x 3 2 0 1 0"),
         standard,
         5,
         {8, 7, 5, 5, 5, 8},
         "G shape"},
        {"Am with the capo at 2: a Gm shape",
         MakeChord("A", "m", "x 0 2 2 1 0"),
         standard,
         2,
         {5, 3, 2, 2, 5, 5},
         "Gm shape"},
        {"D in drop D: the low D open",
         MakeChord("D", "", "x x 0 2 3 2"),
         *Tuning::FromPreset("Drop D"),
         0,
         {0, 0, 0, 2, 3, 2},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChordVoicings::PositionsFor(c.chord, c.tuning, c.capo), c.frets);
        EXPECT_EQ(ChordVoicings::ShapeName(c.chord, c.capo), c.shape);
    }
}

class CurrentChordVoicings : public TestSupport::EngineFixture { };

TEST_F(CurrentChordVoicings, FollowTheGuitarSetUpNowAndVoiceAfreshWhenItChanges)
{
    const Chord c = MakeChord("C", "", "x 3 2 0 1 0");
    // Voicing once before the setup changes gives any stored result a chance to go stale; the same
    // Chord object is then asked again under the capo.
    EXPECT_EQ(ChordVoicings::PositionsFor(c), c.FretPositions());
    auto values = GuitarSetup::Defaults();
    values[static_cast<std::size_t>(GuitarSetup::Value::Capo)] = 5;
    GuitarSetup::SetCurrent(values);
    EXPECT_EQ(ChordVoicings::PositionsFor(c), (Chord::Positions{8, 7, 5, 5, 5, 8}));
    // Going back to the defaults checks the other direction: a result remembered by chord alone
    // would still give the capo's frets.
    GuitarSetup::SetCurrent(GuitarSetup::Defaults());
    EXPECT_EQ(ChordVoicings::PositionsFor(c), c.FretPositions()) << "nothing kept from the last setup";
}

} // namespace
} // namespace ChordVoicingsTest
