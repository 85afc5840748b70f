/*
 * Checks how strumming events written as text become numbers: each table row builds a Strumming
 * from one string, then compares the resulting events and the logged errors with the row. A string
 * that doesn't split into six pieces yields no event and one error. A bad piece among six becomes
 * 0 and logs its own error, while the event stays. The fixture's log capture does the counting for
 * both tests.
 */
#include "strumming/Strumming.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace StrummingTest {
namespace {

using Platform::LogCapture;
using Platform::LogLevel;
using Quorvel::Guitar::Strumming;
using Quorvel::Guitar::StrummingEvent;
using Quorvel::Guitar::StrummingXmlData;

const std::string WrongCount = "Error in parsing xmlData (stringTiming wrong number of elements)";
// The bracket right after stringTiming keeps this text from being a part of WrongCount.
const std::string BadNumber = "Error in parsing xmlData (stringTiming)";

struct EventCase {
    const char* name;
    std::string text;
    std::optional<StrummingEvent> parsed; // none: the event is skipped
    int wrongCountErrors;
    int badNumberErrors;
};

// Measures and beats count from 1: measure 34 starts at 33 * 2880 = 95040 ticks, within the limit,
// and measure 35 at 97920, past it. Beat 101 lies 100 * 960 = 96000 ticks in, exactly on the
// limit, and is accepted.
const EventCase EventCases[] = {
    {"six whole numbers", "1 2 480 264 0 5", StrummingEvent{1, 2, 480, 264, 0, 5}, 0, 0},
    {"plain decimals", "1.5 1 -12 2.5e2 0.25 +3", StrummingEvent{1.5, 1, -12, 250, 0.25, 3}, 0, 0},
    {"five numbers", "1 2 480 264 0", std::nullopt, 1, 0},
    {"seven numbers", "1 2 480 264 0 5 1", std::nullopt, 1, 0},
    {"trailing space is a seventh, empty piece", "1 2 480 264 0 5 ", std::nullopt, 1, 0},
    {"a tab is no separator", "1\t2 480 264 0 5", std::nullopt, 1, 0},
    {"empty text", "", std::nullopt, 1, 0},
    {"a double space gives an empty piece", "1  480 264 0 5", StrummingEvent{1, 0, 480, 264, 0, 5}, 0, 1},
    {"one word", "1 2 abc 264 0 5", StrummingEvent{1, 2, 0, 264, 0, 5}, 0, 1},
    {"each bad piece logs once", "x 2 480 y 0 z", StrummingEvent{0, 2, 480, 0, 0, 0}, 0, 3},
    {"decimal comma", "1 2 480 26,4 0 5", StrummingEvent{1, 2, 480, 0, 0, 5}, 0, 1},
    {"number with a tail", "1 2 480 264ms 0 5", StrummingEvent{1, 2, 480, 0, 0, 5}, 0, 1},
    {"not a finite number", "1 2 480 inf 0 nan", StrummingEvent{1, 2, 480, 0, 0, 0}, 0, 2},
    // At metrum 3 a measure is 2880 ticks; 96000 ticks are 60 s at tempo 100.
    {"a tick of 1e308", "1 1 1e308 264 0 5", StrummingEvent{1, 1, 0, 264, 0, 5}, 0, 1},
    {"a measure of 1e308", "1e308 1 0 264 0 5", StrummingEvent{0, 1, 0, 264, 0, 5}, 0, 1},
    {"the last measure within 60 s", "34 1 0 264 0 5", StrummingEvent{34, 1, 0, 264, 0, 5}, 0, 0},
    {"a measure beyond 60 s", "35 1 0 264 0 5", StrummingEvent{0, 1, 0, 264, 0, 5}, 0, 1},
    {"a beat of exactly 60 s", "1 101 0 264 0 5", StrummingEvent{1, 101, 0, 264, 0, 5}, 0, 0},
    {"a beat beyond 60 s", "1 101.5 0 264 0 5", StrummingEvent{1, 0, 0, 264, 0, 5}, 0, 1},
    {"a length beyond 60 s", "1 1 0 96001 0 5", StrummingEvent{1, 1, 0, 0, 0, 5}, 0, 1},
    {"a tick far before the start", "1 1 -1e6 264 0 5", StrummingEvent{1, 1, 0, 264, 0, 5}, 0, 1},
};

// The errors are expected here; keep them off the test output.
class StrummingTest : public ::testing::Test {
protected:
    StrummingTest() { Platform::Log::SetEchoToStderr(false); }
    // The echo setting outlives the fixture, so it is turned back on for whatever test runs next.
    ~StrummingTest() override { Platform::Log::SetEchoToStderr(true); }

    LogCapture log;
};

TEST_F(StrummingTest, ParsesOrRejectsEachNoteEventByTheSplitAndNumberRules)
{
    for (const EventCase& c : EventCases) {
        SCOPED_TRACE(c.name);
        // One capture serves all rows; uncleared, the error of the five-number row would be
        // counted again in the seven-number row.
        log.Clear();
        const Strumming strumming(StrummingXmlData{7, 3, {c.text}});

        if (c.parsed) {
            // Stops the test before [0] could read from an empty list; the rows after it then
            // don't run.
            ASSERT_EQ(strumming.StringTiming().size(), 1u);
            EXPECT_EQ(strumming.StringTiming()[0], *c.parsed);
        } else {
            EXPECT_TRUE(strumming.StringTiming().empty());
        }
        EXPECT_EQ(log.Count(LogLevel::Error, WrongCount), c.wrongCountErrors);
        EXPECT_EQ(log.Count(LogLevel::Error, BadNumber), c.badNumberErrors);
        // The total catches an error with any other text, which the two counts above would miss.
        EXPECT_EQ(log.Count(LogLevel::Error), c.wrongCountErrors + c.badNumberErrors);
    }
}

TEST_F(StrummingTest, KeepsTheGoodEventsInFileOrderAroundSkippedOnes)
{
    const Strumming strumming(StrummingXmlData{42, 3, {"1 1 0 264 0 5", "1 2 0 264 0", "1 3 0 264 0 0", "2 1 0"}});

    EXPECT_EQ(strumming.ID(), 42);
    EXPECT_EQ(strumming.Metrum(), 3);
    ASSERT_EQ(strumming.StringTiming().size(), 2u);
    EXPECT_EQ(strumming.StringTiming()[0], (StrummingEvent{1, 1, 0, 264, 0, 5}));
    // The third string lands at index 1: a skipped event leaves no gap or placeholder.
    EXPECT_EQ(strumming.StringTiming()[1], (StrummingEvent{1, 3, 0, 264, 0, 0}));
    EXPECT_EQ(log.Count(LogLevel::Error, WrongCount), 2);
}

} // namespace
} // namespace StrummingTest
