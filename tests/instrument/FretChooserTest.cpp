// Where a MIDI note lands on the neck: the free string that reaches it lowest.

#include "instrument/FretChooser.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace FretChooserTest {
namespace {

using Quorvel::Guitar::FretTouchResult;
using Quorvel::Guitar::Tuning;
using Quorvel::Instrument::FretChooser;

constexpr FretChooser::Busy None{};

TEST(FretChooser, TakesTheFreeStringThatReachesTheNoteLowestOnTheNeck)
{
    const struct {
        int note;
        FretChooser::Busy busy;
        std::optional<FretTouchResult> place;
    } cases[] = {
        {40, None, FretTouchResult{5, 0}},                                      // E2: the open sixth string
        {64, None, FretTouchResult{0, 0}},                                      // E4: the open first string
        {60, None, FretTouchResult{1, 1}},                                      // C4 on the B string
        {60, {false, true, false, false, false, false}, FretTouchResult{2, 5}}, // the B string busy: G string
        {64, {true, false, false, false, false, false}, FretTouchResult{1, 5}}, // the E string busy
        {59, {false, true, true, true, true, true}, std::nullopt},              // below the free first string
        {39, None, std::nullopt},                                               // under the open sixth string
        {64 + 19, None, FretTouchResult{0, 19}},                                // the top fret
        {64 + 20, None, std::nullopt},                                          // past it
        {45, {false, false, false, false, true, false}, FretTouchResult{5, 5}}, // A2 with the A string busy
    };
    const FretChooser chooser;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(chooser.Choose(c.note, c.busy), c.place);
    }
}

TEST(FretChooser, FollowsTheTuningItIsGiven)
{
    const auto dropD = Tuning::FromPreset("Drop D");
    ASSERT_TRUE(dropD);
    const FretChooser chooser(*dropD);
    EXPECT_EQ(chooser.Choose(38, None), (FretTouchResult{5, 0})); // D2: the dropped sixth string open
    EXPECT_EQ(FretChooser().Choose(38, None), std::nullopt);
}

TEST(FretChooser, TakesNoFretBelowTheCapo)
{
    const FretChooser capo3(Tuning(), 3);
    EXPECT_EQ(capo3.Choose(43, None), (FretTouchResult{5, 3})) << "G2: the sixth string open at the capo";
    EXPECT_EQ(capo3.Choose(40, None), std::nullopt) << "E2 lies under the capo";
    // B3 would be the open second string; with the capo it goes to the third string's fourth fret.
    EXPECT_EQ(capo3.Choose(59, None), (FretTouchResult{2, 4}));
}

TEST(FretChooser, SpreadsNotesStruckTogetherSoThatAsManySoundAsCanLowOnTheNeck)
{
    using Places = std::vector<std::optional<FretTouchResult>>;
    const struct {
        std::vector<int> notes;
        FretChooser::Busy busy;
        Places places;
    } cases[] = {
        // G7 as the open shape sounds it, highest note first: one at a time, lowest fret first, F4 would
        // take the B string and leave B3 none.
        {{65, 59, 55, 50, 47, 43},
         None,
         Places{FretTouchResult{0, 1}, FretTouchResult{1, 0}, FretTouchResult{2, 0}, FretTouchResult{3, 0},
                FretTouchResult{4, 2}, FretTouchResult{5, 3}}},
        {{60, 64, 67}, None, Places{FretTouchResult{2, 5}, FretTouchResult{1, 5}, FretTouchResult{0, 3}}},
        // Seven notes: one finds no string.
        {{40, 45, 50, 55, 59, 64, 69},
         None,
         Places{FretTouchResult{5, 0}, FretTouchResult{4, 0}, FretTouchResult{3, 0}, FretTouchResult{2, 0},
                FretTouchResult{1, 0}, FretTouchResult{0, 0}, std::nullopt}},
        {{40}, {false, false, false, false, false, true}, Places{std::nullopt}},
    };
    const FretChooser chooser;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notes.front());
        EXPECT_EQ(chooser.ChooseTogether(c.notes, c.busy), c.places);
    }
}

} // namespace
} // namespace FretChooserTest
