/*
 * Checks how taps on the guitar setup fields change the stored values and what text a field shows
 * for them. Stepped takes a set of values and returns the next one, so the tests chain its
 * results, while ValueText and TuningOf read the same values back. Besides the presets there is a
 * tuning of the player's own: with CustomTuning at 1 the offsets in Custom6 to Custom1 play, and
 * they stay stored while a preset is chosen.
 */
#include "app/GuitarSetupText.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace GuitarSetupTextTest {
namespace {

using Quorvel::Guitar::GuitarSetup;
using Quorvel::Guitar::GuitarSetupText;
using Quorvel::Guitar::Tuning;
using Field = GuitarSetupText::Field;

// Everything but the capo keeps its default, so comparing two such results as a whole also catches
// a step that touches another value.
GuitarSetup::Values WithCapo(int capo)
{
    auto values = GuitarSetup::Defaults();
    values[static_cast<std::size_t>(GuitarSetup::Value::Capo)] = capo;
    return values;
}

TEST(GuitarSetupText, ATapStepsTheCapoAFretAndAfterTwelveTakesItOff)
{
    const struct {
        int capo;
        int stepped;
        const char* shown;
    } cases[] = {{0, 1, "Off"}, {5, 6, "5"}, {11, 12, "11"}, {12, 0, "12"}};
    // Text and step are both taken from the starting capo, so shown belongs to capo and not to
    // stepped: the last row reads "12" before the tap, and the tap gives 0 instead of 13.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capo);
        const auto stepped = GuitarSetupText::Stepped(WithCapo(c.capo), Field::Capo);
        EXPECT_EQ(stepped, WithCapo(c.stepped)) << "only the capo moves";
        EXPECT_EQ(GuitarSetupText::ValueText(WithCapo(c.capo), Field::Capo), c.shown);
    }
}

using V = GuitarSetup::Value;

// Copies six neighbouring values into string order. With Custom6 as first, index 0 is the sixth
// string and index 5 the first, so the result compares directly with the lists given to
// Tuning::Custom. This relies on those six Value entries being consecutive and in that order.
std::array<int, Tuning::StringsCount> Offsets(const GuitarSetup::Values& values, V first)
{
    std::array<int, Tuning::StringsCount> offsets{};
    for (std::size_t s = 0; s < offsets.size(); ++s) {
        offsets[s] = values[static_cast<std::size_t>(first) + s];
    }
    return offsets;
}

TEST(GuitarSetupText, ATapStepsThroughEveryPresetThenThePlayersOwnTuningAsKeptThenBackToStandard)
{
    auto values = WithCapo(3);
    // The own offsets are stored while a preset is still chosen; the taps through the presets must
    // neither play nor erase them.
    values[static_cast<std::size_t>(V::Custom6)] = -1;
    values[static_cast<std::size_t>(V::Custom1)] = 2;
    const auto presets = Tuning::Presets();
    // Starts at 1 because the default values already stand at presets[0], so the first tap has to
    // reach presets[1].
    for (std::size_t i = 1; i < presets.size(); ++i) {
        values = GuitarSetupText::Stepped(values, Field::Tuning);
        const auto& expected = presets[i];
        EXPECT_EQ(GuitarSetup::TuningOf(values).Notes(), expected.openNotes) << expected.name;
        EXPECT_EQ(GuitarSetupText::ValueText(values, Field::Tuning), expected.name);
        EXPECT_EQ(GuitarSetup::Get(values, V::Capo), 3) << "the capo stays";
    }
    values = GuitarSetupText::Stepped(values, Field::Tuning);
    EXPECT_EQ(GuitarSetupText::ValueText(values, Field::Tuning), "Custom");
    EXPECT_EQ(GuitarSetup::TuningOf(values), *Tuning::Custom({-1, 0, 0, 0, 0, 2})) << "the kept tuning plays";
    values = GuitarSetupText::Stepped(values, Field::Tuning);
    EXPECT_EQ(GuitarSetupText::ValueText(values, Field::Tuning), "Standard");
    // Leaving the own tuning clears the flag but not the offsets, so a later round of taps can
    // find them again.
    EXPECT_EQ(GuitarSetup::Get(values, V::CustomTuning), 0);
    EXPECT_EQ(Offsets(values, V::Custom6), (std::array{-1, 0, 0, 0, 0, 2})) << "and stays kept";

    // A tuning no preset has, stored by a build before the own tuning had a choice of its own.
    const auto unnamed = GuitarSetup::WithTuning(WithCapo(0), *Tuning::Custom({1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(GuitarSetupText::ValueText(unnamed, Field::Tuning), "Custom");
    EXPECT_EQ(GuitarSetup::TuningOf(GuitarSetupText::Stepped(unnamed, Field::Tuning)), Tuning{});
}

// Own tuning chosen even where it sounds like a preset: it is still the player's, shown as such.
TEST(GuitarSetupText, TuningAStringMakesTheTuningThePlayersOwnWithinFiveBelowToThreeAbove)
{
    // Strings count from the sixth, so string 4 is the second string. DADGAD holds it at -2 and
    // one tap up gives -1, a semitone below B3, shown as A#3. The limits hold a string instead of
    // wrapping as the capo does: seven taps down end at -5.
    const struct {
        const char* what;
        const char* preset;
        std::size_t string;
        Field arrow;
        int taps;
        std::array<int, Tuning::StringsCount> offsets;
        const char* note;
    } cases[] = {
        {"the sixth string down two from standard: drop D's notes",
         "Standard",
         0,
         Field::StringDown,
         2,
         {-2, 0, 0, 0, 0, 0},
         "D2"},
        {"down past five below stops there", "Standard", 0, Field::StringDown, 7, {-5, 0, 0, 0, 0, 0}, "B1"},
        {"up past three above stops there", "Standard", 5, Field::StringUp, 5, {0, 0, 0, 0, 0, 3}, "G4"},
        {"from DADGAD the second string up one", "DADGAD", 4, Field::StringUp, 1, {-2, 0, 0, 0, -1, -2}, "A#3"},
        {"the note alone tunes nothing", "Open G", 2, Field::StringNote, 3, {-2, -2, 0, 0, 0, -2}, "D3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A preset leaves CustomTuning at 0, as the StringNote row shows. The first arrow tap then
        // carries over the preset's offsets for the other strings too.
        auto values = GuitarSetup::WithTuning(WithCapo(2), *Tuning::FromPreset(c.preset));
        for (int i = 0; i < c.taps; ++i) {
            values = GuitarSetupText::Stepped(values, c.arrow, c.string);
        }
        EXPECT_EQ(GuitarSetup::TuningOf(values).Offsets(), c.offsets);
        EXPECT_EQ(GuitarSetupText::ValueText(values, Field::StringNote, c.string), c.note);
        EXPECT_EQ(GuitarSetup::Get(values, V::Capo), 2) << "the capo stays";
        const bool tuned = c.arrow != Field::StringNote;
        EXPECT_EQ(GuitarSetup::Get(values, V::CustomTuning), tuned ? 1 : 0);
        EXPECT_EQ(GuitarSetupText::ValueText(values, Field::Tuning), tuned ? "Custom" : c.preset);
        // Open G lowers three strings, yet the kept offsets stay zero without an arrow tap:
        // choosing a preset must not write to them.
        const std::array<int, Tuning::StringsCount> kept = tuned ? c.offsets : std::array<int, Tuning::StringsCount>{};
        EXPECT_EQ(Offsets(values, V::Custom6), kept) << "kept for later";
    }
}

TEST(GuitarSetupText, TheHandAndTheStringsOrderEachToggleOnlyTheirOwnValue)
{
    const struct {
        Field field;
        GuitarSetup::Value value;
        const char* off;
        const char* on;
    } cases[] = {{Field::Hand, GuitarSetup::Value::LeftHanded, "Right", "Left"},
                 {Field::Strings, GuitarSetup::Value::StringsFlipped, "Off", "On"}};
    for (const auto& c : cases) {
        const auto start = WithCapo(4);
        const auto once = GuitarSetupText::Stepped(start, c.field);
        // Comparing the whole set shows that no other value moved, and the second tap must give
        // back exactly the start.
        auto expected = start;
        expected[static_cast<std::size_t>(c.value)] = 1;
        EXPECT_EQ(once, expected);
        EXPECT_EQ(GuitarSetupText::Stepped(once, c.field), start);
        EXPECT_EQ(GuitarSetupText::ValueText(start, c.field), c.off);
        EXPECT_EQ(GuitarSetupText::ValueText(once, c.field), c.on);
    }
}

} // namespace
} // namespace GuitarSetupTextTest
