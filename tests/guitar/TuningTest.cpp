/*
 * Checks the table of named tunings and the limits on custom ones. Notes are MIDI numbers listed
 * from the sixth string to the first, and custom tunings are given as semitone offsets from
 * standard.
 */
#include "guitar/Tuning.h"

#include <gtest/gtest.h>

namespace TuningTest {
namespace {

using Quorvel::Guitar::Tuning;

TEST(Tuning, PresetsSoundTheirOpenStrings)
{
    const struct {
        const char* name;
        Tuning::OpenNotes notes;
    } cases[] = {
        {"Standard", {40, 45, 50, 55, 59, 64}},        {"Drop D", {38, 45, 50, 55, 59, 64}},
        {"Double drop D", {38, 45, 50, 55, 59, 62}},   {"DADGAD", {38, 45, 50, 55, 57, 62}},
        {"Open D", {38, 45, 50, 54, 57, 62}},          {"Open G", {38, 43, 50, 55, 59, 62}},
        {"Open C", {36, 43, 48, 55, 60, 64}},          {"Half step down", {39, 44, 49, 54, 58, 63}},
        {"Whole step down", {38, 43, 48, 53, 57, 62}}, {"Drop C", {36, 43, 48, 53, 57, 62}},
        {"All fourths", {40, 45, 50, 55, 60, 65}},
    };
    // Comparing the sizes makes a preset added without a case here fail.
    ASSERT_EQ(Tuning::Presets().size(), std::size(cases));
    for (const auto& c : cases) {
        const auto tuning = Tuning::FromPreset(c.name);
        ASSERT_TRUE(tuning) << c.name;
        EXPECT_EQ(tuning->Notes(), c.notes) << c.name;
        EXPECT_EQ(tuning->PresetName(), c.name);
    }
    EXPECT_EQ(Tuning(), *Tuning::FromPreset("Standard"));
    EXPECT_FALSE(Tuning::FromPreset("Open Z"));
}

TEST(Tuning, ACustomTuningKeepsEachStringWithinItsRange)
{
    // The outer strings at accepted extremes: 40 - 5 = 35 and 64 + 3 = 67. One semitone further on
    // either is refused below.
    EXPECT_EQ(Tuning::Custom({-5, 0, 0, 0, 0, 3})->Notes(), (Tuning::OpenNotes{35, 45, 50, 55, 59, 67}));
    // The name follows from the notes: lowering only the sixth string by 2 gives Drop D's 38.
    EXPECT_EQ(Tuning::Custom({-2, 0, 0, 0, 0, 0})->PresetName(), "Drop D");
    EXPECT_EQ(Tuning::Custom({0, 0, 0, 0, 1, 0})->PresetName(), "");
    EXPECT_FALSE(Tuning::Custom({-6, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(Tuning::Custom({0, 0, 0, 0, 0, 4}));
    // The way back from notes to offsets: 38 - 40, 57 - 59 and 62 - 64 are each -2.
    EXPECT_EQ(Tuning::FromPreset("DADGAD")->Offsets(), (std::array<int, 6>{-2, 0, 0, 0, -2, -2}));
}

} // namespace
} // namespace TuningTest
