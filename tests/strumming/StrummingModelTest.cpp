/*
 * Tests how StrummingModel turns the definitions file into timed steps and rescales them when the
 * tempo changes. A step holds a delay in seconds from the previous step, a length and a string
 * number; a closing step with string -1 fills the pattern up to the end of its second measure. The
 * model loads the file in its constructor and starts at tempo 100, so a test writes the file
 * first, then builds the model, and may then call UpdateTempo. Patterns are reached by slot, which
 * is their position in the file. The expected times rest on 960 ticks to a beat.
 */
#include "strumming/StrummingModel.h"

#include "platform/io/Resources.h"
#include "strumming/StrummingContainer.h"
#include "strumming/StrummingDefsFile.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace StrummingModelTest {
namespace {

using Platform::LogLevel;
using Quorvel::Guitar::StrummingContainer;
using Quorvel::Guitar::StrummingModel;
using Quorvel::Guitar::StrummingPattern;
using Quorvel::Guitar::StrummingStep;
using TestSupport::PatternText;

// Neither message contains the other, so the two kinds of error can be counted apart.
const std::string WrongCount = "Error in parsing xmlData (stringTiming wrong number of elements)";
const std::string BadNumber = "Error in parsing xmlData (stringTiming)";

class StrummingModelTest : public TestSupport::EngineFixture {
protected:
    // Has to happen before a test builds its model, because the model's constructor already looks
    // the definitions up.
    StrummingModelTest() { Platform::Resources::Get().SetRoots({dataDir.Path()}); }

    void Write(const std::vector<PatternText>& patterns)
    {
        TestSupport::WriteStrummingDefs(dataDir.Path(), TestSupport::StrummingDefsXml(patterns));
    }
};

// Times may differ by a few units in the last place; the string is a whole number or -1 and has to
// match exactly.
void ExpectSteps(const StrummingPattern& actual, const std::vector<StrummingStep>& expected)
{
    // Stops on a size mismatch, as the loop could otherwise read past the end of the shorter list.
    // The assertion returns from this helper alone; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_DOUBLE_EQ(actual[i][0], expected[i][0]);
        EXPECT_DOUBLE_EQ(actual[i][1], expected[i][1]);
        EXPECT_EQ(actual[i][2], expected[i][2]);
    }
}

// A plain TEST, as both calculations are static and need neither the engine nor a file.
TEST(StrummingModelTimes, FollowTheTickClockOfTheTempo)
{
    struct Case {
        double m, b, t, metrum, tempo, seconds;
    };
    // Measure and beat count from 1, ticks from 0. For measure 2, beat 3, tick 240 in metrum 4
    // that is 4 + 2 + 240 / 960 = 6.25 beats, at 0.5 s a beat 3.125 s. In metrum 3 the second
    // measure starts after 3 beats, at 1.5 s.
    const Case starts[] = {
        {1, 1, 0, 4, 120, 0.0}, {1, 2, 0, 4, 120, 0.5}, {1, 1, 480, 4, 120, 0.25},
        {2, 1, 0, 4, 120, 2.0}, {3, 1, 0, 4, 120, 4.0}, {2, 3, 240, 4, 120, 3.125},
        {2, 1, 0, 3, 120, 1.5}, {1, 2, 0, 4, 60, 1.0},  {2, 4, 480, 4, 200, 2.25},
    };
    for (const Case& c : starts) {
        SCOPED_TRACE(testing::Message() << c.m << " " << c.b << " " << c.t << " metrum " << c.metrum << " at "
                                        << c.tempo);
        EXPECT_DOUBLE_EQ(StrummingModel::CalculateStartTime(c.m, c.b, c.t, c.metrum, c.tempo), c.seconds);
    }

    struct LengthCase {
        double t4, tempo, seconds;
    };
    // Ticks divided by 960, times the duration of a beat: 264 / 960 * 0.5 s = 0.1375 s. The metrum
    // plays no part.
    const LengthCase lengths[] = {{264, 120, 0.1375}, {960, 60, 1.0}, {480, 200, 0.15}, {0, 120, 0.0}};
    for (const LengthCase& c : lengths) {
        SCOPED_TRACE(testing::Message() << c.t4 << " ticks at " << c.tempo);
        EXPECT_DOUBLE_EQ(StrummingModel::CalculateEndTime(c.t4, c.tempo), c.seconds);
    }
}

TEST_F(StrummingModelTest, BuildsOneStepPerEventAndAClosingStepAtTempo100ThenAt120)
{
    // The id 42 has no bearing on the lookup: the pattern sits in slot 0 because it is the first
    // in the file.
    Write({{42, 4, {"1 1 0 264 0 5", "1 3 0 264 0 0"}}});

    StrummingModel model;

    // The second event, on beat 3, starts at 2 * 0.6 = 1.2 s. The closing step therefore waits 4.8
    // - 1.2 = 3.6 s, and its length is the pattern's end less the last event's length: 4.8 - 0.165
    // = 4.635 s.
    EXPECT_EQ(model.tempo, 100.0);
    // One tick is 1/1600 s at tempo 100; the pattern ends at 4.8 s.
    ExpectSteps(model.GetStrummingPattern(0), {{0.0, 0.165, 5}, {1.2, 0.165, 0}, {3.6, 4.635, -1}});
    model.UpdateTempo(120);
    EXPECT_EQ(model.tempo, 120.0);
    // The times scale by 100 / 120: 1.2 s becomes 1.0 s, and the end moves from 4.8 s to 4.0 s.
    ExpectSteps(model.GetStrummingPattern(0), {{0.0, 0.1375, 5}, {1.0, 0.1375, 0}, {3.0, 3.8625, -1}});
    // A file with fewer than six patterns leaves the remaining slots empty, which is neither an
    // error nor a warning.
    for (int slot = 1; slot < 6; ++slot) {
        EXPECT_TRUE(model.GetStrummingPattern(slot).empty()) << "slot " << slot;
    }
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(StrummingModelTest, StepsFollowTheFileRulesForEachKindOfEvent)
{
    // Each case is one pattern at tempo 120, metrum 4 (a tick is 1/1920 s, the pattern ends at 4 s).
    struct Case {
        const char* name;
        std::vector<std::string> events;
        // Includes the closing step, so even a case without events expects one step.
        std::vector<StrummingStep> steps;
        // Both counts cover building the model and the tempo change after it, so a faulty event is
        // reported once and not again at the new tempo.
        int wrongCountErrors;
        int badNumberErrors;
    };
    // The closing step's delay is 4 less the last start, its length 4 less the last length: a
    // start at 0.5 s with the raw length -5 gives 3.5 and 9.0. A wrong count of numbers drops the
    // event, and the next delay then runs from the last event kept, as in the 1.0 s from beat 1 to
    // beat 3. An unreadable number reads as 0 and keeps the event.
    const Case cases[] = {
        {"struck together",
         {"1 1 0 960 0 5", "1 1 0 960 0 4", "1 1 0 960 0 3"},
         {{0, 0.5, 5}, {0, 0.5, 4}, {0, 0.5, 3}, {4.0, 3.5, -1}},
         0,
         0},
        {"delays count from the previous step",
         {"1 2 0 480 0 5", "1 4 0 480 0 4", "2 1 0 480 0 3"},
         {{0.5, 0.25, 5}, {1.0, 0.25, 4}, {0.5, 0.25, 3}, {2.0, 3.75, -1}},
         0,
         0},
        {"first step waits for its own start", {"1 2 480 480 0 2"}, {{0.75, 0.25, 2}, {3.25, 3.75, -1}}, 0, 0},
        {"no length keeps the raw ticks",
         {"1 1 0 0 0 5", "1 2 0 -5 0 4"},
         {{0, 0, 5}, {0.5, -5, 4}, {3.5, 9.0, -1}},
         0,
         0},
        {"five and seven numbers are skipped",
         {"1 1 0 264 0 5", "1 2 0 264 0", "1 3 0 264 0 0 1", "1 3 0 264 0 0"},
         {{0, 0.1375, 5}, {1.0, 0.1375, 0}, {3.0, 3.8625, -1}},
         2,
         0},
        {"bad tick reads as 0", {"1 2 abc 264 0 5"}, {{0.5, 0.1375, 5}, {3.5, 3.8625, -1}}, 0, 1},
        {"bad length reads as 0", {"1 2 0 ?? 0 5"}, {{0.5, 0, 5}, {3.5, 4.0, -1}}, 0, 1},
        {"bad string reads as string 0", {"1 2 0 264 0 high"}, {{0.5, 0.1375, 0}, {3.5, 3.8625, -1}}, 0, 1},
        {"no valid events leaves the closing step", {"1 1 0 264", "1 1 0 264 0 5 0"}, {{4.0, 4.0, -1}}, 2, 0},
        {"no events at all", {}, {{4.0, 4.0, -1}}, 0, 0},
        {"white space around a number", {"1 1 0 264 0 5\r\n"}, {{0, 0.1375, 5}, {4.0, 3.8625, -1}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The new file has to be in place before the model is built, and the log is cleared so
        // that the counts belong to this case.
        Write({{0, 4, c.events}});
        log.Clear();

        StrummingModel model;
        model.UpdateTempo(120);

        ExpectSteps(model.GetStrummingPattern(0), c.steps);
        EXPECT_EQ(log.Count(LogLevel::Error, WrongCount), c.wrongCountErrors);
        EXPECT_EQ(log.Count(LogLevel::Error, BadNumber), c.badNumberErrors);
        // The total rules out errors of another kind.
        EXPECT_EQ(log.Count(LogLevel::Error), c.wrongCountErrors + c.badNumberErrors);
    }
}

TEST_F(StrummingModelTest, DoublingTheTempoHalvesDelaysAndPositiveLengthsOnly)
{
    // The last event of both patterns has a positive length on purpose of the check below: the
    // closing length is the end less that length, and halves only if both parts do. With a last
    // length of -30 it would be 8 + 30 = 38 at tempo 60 but 4 + 30 = 34 at 120.
    Write({{0, 4, {"1 1 0 264 0 5", "1 1 120 0 0 4", "1 2 0 -30 0 3", "2 3 480 700 0 2"}},
           {1, 3, {"1 1 0 960 0 0", "2 3 0 960 0 1"}}});
    StrummingModel model;

    for (int slot = 0; slot < 2; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        model.UpdateTempo(60);
        // A copy, since the next UpdateTempo rewrites the model's own list; a reference would
        // compare that list with itself.
        const StrummingPattern slow = model.GetStrummingPattern(slot);
        model.UpdateTempo(120);
        const StrummingPattern& fast = model.GetStrummingPattern(slot);

        ASSERT_EQ(fast.size(), slow.size());
        for (std::size_t i = 0; i < fast.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            EXPECT_DOUBLE_EQ(fast[i][0], slow[i][0] / 2);
            EXPECT_DOUBLE_EQ(fast[i][1], slow[i][1] > 0 ? slow[i][1] / 2 : slow[i][1]);
            EXPECT_EQ(fast[i][2], slow[i][2]);
        }
    }
    // The raw lengths stay raw at every tempo.
    EXPECT_EQ(model.GetStrummingPattern(0)[1][1], 0.0);
    EXPECT_EQ(model.GetStrummingPattern(0)[2][1], -30.0);
}

TEST_F(StrummingModelTest, NewTempoRewritesTheSameStepListsInPlace)
{
    Write({{0, 4, {"1 1 0 264 0 5", "1 3 0 264 0 0"}}, {1, 4, {"2 1 0 480 0 1"}}});
    StrummingModel model;
    // Keeps the addresses of both lists and, below, of the first one's elements, so that a
    // replaced list and a reallocated buffer would both show.
    const StrummingPattern* lists[] = {&model.GetStrummingPattern(0), &model.GetStrummingPattern(1)};
    const StrummingStep* storage = lists[0]->data();

    model.UpdateTempo(120);

    EXPECT_EQ(&model.GetStrummingPattern(0), lists[0]);
    EXPECT_EQ(&model.GetStrummingPattern(1), lists[1]);
    // A pattern that is playing holds this list, so its steps must not move either.
    EXPECT_EQ(lists[0]->data(), storage);
    ExpectSteps(*lists[0], {{0.0, 0.1375, 5}, {1.0, 0.1375, 0}, {3.0, 3.8625, -1}});
    // The event in measure 2 starts at 2.0 s, and the closing step waits out the other 2.0 s.
    ExpectSteps(*lists[1], {{2.0, 0.25, 1}, {2.0, 3.75, -1}});
}

TEST_F(StrummingModelTest, RefusesATempoOfZeroOrLessAndKeepsTheSteps)
{
    Write({{0, 4, {"1 2 0 264 0 5"}}});
    StrummingModel model;
    model.UpdateTempo(120);
    // A copy, so that a change made in place would be noticed.
    const StrummingPattern before = model.GetStrummingPattern(0);

    // A beat lasts 60 / tempo seconds, which gives no usable time at 0 or below, so the boundary
    // is tested along with a negative value.
    for (const int tempo : {0, -60}) {
        SCOPED_TRACE(tempo);
        log.Clear();
        model.UpdateTempo(tempo);

        EXPECT_EQ(log.Count(LogLevel::Error, "Strumming tempo must be above 0, not " + std::to_string(tempo)), 1);
        EXPECT_EQ(model.tempo, 120.0);
        EXPECT_EQ(model.GetStrummingPattern(0), before);
    }
}

TEST_F(StrummingModelTest, AMissingOrUnreadableFileLeavesEverySlotEmpty)
{
    struct Case {
        const char* name;
        const char* text; // nullptr: no file
        std::string error;
    };
    // The missing case has to come first: a file written by a later case stays in the directory
    // for the rest of the test.
    const Case cases[] = {
        {"missing", nullptr, "Strumming definitions not found: Xml/Strumming/StrummingDefs"},
        {"wrong root", "<StrummingDefs />",
         "Strumming definitions unreadable: root element is StrummingDefs, not StrummingCollection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text) {
            TestSupport::WriteStrummingDefs(dataDir.Path(), c.text);
        }
        log.Clear();

        StrummingModel model;
        // A tempo change on a model without patterns adds no second error to the one from loading.
        model.UpdateTempo(150);

        EXPECT_EQ(log.Count(LogLevel::Error, c.error), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        for (int slot = 0; slot < 6; ++slot) {
            EXPECT_TRUE(model.GetStrummingPattern(slot).empty()) << "slot " << slot;
        }
    }
}

TEST_F(StrummingModelTest, UsesTheFirstSixPatternsByPositionAndWarnsAboutTheRest)
{
    // Each pattern plays its own position as its string number; the ids run backwards to show they
    // address nothing.
    std::vector<PatternText> patterns;
    // Two patterns more than there are slots, with ids from 10 down to 3.
    for (int i = 0; i < 8; ++i) {
        patterns.push_back({10 - i, 4, {"1 1 0 264 0 " + std::to_string(i)}});
    }
    Write(patterns);

    StrummingModel model;

    EXPECT_EQ(log.Count(LogLevel::Warning, "Strumming definitions hold 8 patterns; only the first 6 are used"), 1);
    for (int slot = 0; slot < 6; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const StrummingPattern& steps = model.GetStrummingPattern(slot);
        // One event and the closing step; asserted so that steps[0] below exists and is the event.
        ASSERT_EQ(steps.size(), 2u);
        EXPECT_EQ(steps[0][2], slot);
    }
}

TEST_F(StrummingModelTest, ASlotOutsideTheSixGivesAnEmptyListAndAnError)
{
    Write({{0, 4, {"1 1 0 264 0 5"}}});
    StrummingModel model;

    // The nearest values on either side of the valid range, 0 to 5.
    for (const int slot : {-1, 6}) {
        SCOPED_TRACE(slot);
        log.Clear();
        // The count of 1 below rests on this being the one lookup since the log was cleared.
        EXPECT_TRUE(model.GetStrummingPattern(slot).empty());
        EXPECT_EQ(log.Count(LogLevel::Error, "Strumming pattern slot out of range: " + std::to_string(slot)), 1);
    }
}

TEST_F(StrummingModelTest, ShippedPatternsAreTwoMeasuresOf4Over4OnValidStringsAndSlots)
{
    // Replaces the root set by the fixture, so this test reads the real assets and depends on
    // their content.
    Platform::Resources::Get().SetRoots({QUORVEL_SOURCE_ASSETS});

    const auto container = StrummingContainer::LoadStrummingFromXml("Xml/Strumming/StrummingDefs");
    ASSERT_TRUE(container.has_value());
    ASSERT_EQ(container->strummingXmlDataArray.size(), 3u);
    for (const auto& pattern : container->strummingXmlDataArray) {
        EXPECT_EQ(pattern.metrum, 4) << "pattern " << pattern.id;
    }

    StrummingModel model;
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
    // Compares the raw events in the container with the model's steps; the one extra step is the
    // closing step.
    for (std::size_t i = 0; i < 3; ++i) {
        // Every event parsed: none was skipped.
        EXPECT_EQ(model.GetStrummingPattern(static_cast<int>(i)).size(),
                  container->strummingXmlDataArray[i].stringTiming.size() + 1);
    }
    for (int slot = 3; slot < 6; ++slot) {
        EXPECT_TRUE(model.GetStrummingPattern(slot).empty()) << "slot " << slot;
    }

    for (const int tempo : {60, 120, 200}) {
        model.UpdateTempo(tempo);
        // Gives 8 s at tempo 60, 4 s at 120 and 2.4 s at 200. The 4 holds because the metrum of
        // the patterns was checked above.
        const double twoMeasures = 2 * 4 * 60.0 / tempo;
        for (int slot = 0; slot < 3; ++slot) {
            SCOPED_TRACE(testing::Message() << "tempo " << tempo << ", pattern " << slot);
            const StrummingPattern& steps = model.GetStrummingPattern(slot);
            ASSERT_GE(steps.size(), 2u);
            double total = 0.0;
            for (std::size_t i = 0; i < steps.size(); ++i) {
                const double value = steps[i][2];
                EXPECT_GE(steps[i][0], 0.0) << "step " << i;
                // The closing step's delay is part of the sum, so the total is the duration of one
                // full round.
                total += steps[i][0];
                if (i + 1 == steps.size()) {
                    EXPECT_EQ(value, -1.0);
                } else {
                    // Strings for the strums, fingering slots for pattern 2: 0 to 5 either way.
                    EXPECT_TRUE(value >= 0 && value <= 5 && value == static_cast<int>(value))
                        << "step " << i << ": " << value;
                    // Stricter than the model, which also takes lengths of 0 or less; the closing
                    // step is left out of this check.
                    EXPECT_GT(steps[i][1], 0.0) << "step " << i;
                }
            }
            // Adding up many rounded delays can drift a little, hence a tolerance and not an exact
            // match.
            EXPECT_NEAR(total, twoMeasures, 1e-9);
            // The first note falls on the downbeat, so the repeats join without a gap.
            EXPECT_EQ(steps[0][0], 0.0);
        }
    }
}

} // namespace
} // namespace StrummingModelTest
