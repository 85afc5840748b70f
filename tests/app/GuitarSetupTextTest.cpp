#include "app/GuitarSetupText.h"

#include <gtest/gtest.h>

#include <string>

namespace GuitarSetupTextTest {
namespace {

using Quorvel::Guitar::GuitarSetup;
using Quorvel::Guitar::GuitarSetupText;
using Quorvel::Guitar::Tuning;
using Field = GuitarSetupText::Field;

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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capo);
        const auto stepped = GuitarSetupText::Stepped(WithCapo(c.capo), Field::Capo);
        EXPECT_EQ(stepped, WithCapo(c.stepped)) << "only the capo moves";
        EXPECT_EQ(GuitarSetupText::ValueText(WithCapo(c.capo), Field::Capo), c.shown);
    }
}

TEST(GuitarSetupText, ATapStepsThroughEveryPresetInTurnAndACustomTuningStepsToTheFirst)
{
    auto values = WithCapo(3);
    const auto presets = Tuning::Presets();
    for (std::size_t i = 1; i <= presets.size(); ++i) {
        values = GuitarSetupText::Stepped(values, Field::Tuning);
        const auto& expected = presets[i % presets.size()];
        EXPECT_EQ(GuitarSetup::TuningOf(values).Notes(), expected.openNotes) << expected.name;
        EXPECT_EQ(GuitarSetupText::ValueText(values, Field::Tuning), expected.name);
        EXPECT_EQ(GuitarSetup::Get(values, GuitarSetup::Value::Capo), 3) << "the capo stays";
    }
    const auto custom = GuitarSetup::WithTuning(values, *Tuning::Custom({1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(GuitarSetupText::ValueText(custom, Field::Tuning), "Custom");
    EXPECT_EQ(GuitarSetup::TuningOf(GuitarSetupText::Stepped(custom, Field::Tuning)), Tuning{});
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
