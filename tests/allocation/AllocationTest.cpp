// Heap allocations on the main thread's frame path, counted by this binary's own operator new. The
// fixtures reserve the test's own capture of the sound, so that only the app is counted.

#include "allocation/AllocationCounter.h"
#include "chords/ChordModeFixture.h"
#include "solo/SoloModeFixture.h"
#include "strumming/StrummingController.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

/// What both play screens' fixtures share: a gesture played a few times first sizes the pools, queues,
/// tables, touch records and gesture lists that it reuses; then one more is counted, with the log.
template <typename Fixture>
class Sized : public Fixture {
protected:
    struct Counted {
        std::size_t allocations;
        std::size_t logLines;
    };

    template <typename Gesture>
    Counted CountOnceSized(Gesture gesture, int rounds = 3, double restSeconds = 2)
    {
        for (int round = 0; round < rounds; ++round) {
            gesture();
            this->RunFor(restSeconds);
        }
        this->log.Clear();
        TestSupport::AllocationCounter counter;
        gesture();
        return {counter.Count(), this->log.Entries().size()};
    }
};

class AllocationTest : public Sized<TestSupport::SoloModeFixture> {
protected:
    AllocationTest()
    {
        capture->Reserve(60);
        OpenSolo();
        RunFor(2); // past the opening glide
        for (int string = 0; string < 6; ++string) {
            points[static_cast<std::size_t>(string)] = On(string, -10.0f);
        }
    }

    /// Plucks each string once at the middle of the neck; the points are worked out beforehand, so that
    /// only the app's own work is counted.
    void PluckAll()
    {
        for (const auto& point : points) {
            Tap(1, point);
        }
    }

    /// The first plucks size the pools, queues, tables, touch records and gesture lists that later ones
    /// reuse.
    void SizeThePools()
    {
        for (int round = 0; round < 3; ++round) {
            PluckAll();
            RunFor(3);
        }
        log.Clear();
    }

    std::array<Vector2, 6> points{};
};

// The zero counts below mean something only if the counter sees the app's allocations at all: the
// first plucks on a fresh neck size the pools they use, on the same path.
TEST_F(AllocationTest, TheCounterSeesTheFirstPlucksSizeTheirPools)
{
    TestSupport::AllocationCounter counter;
    PluckAll();
    Frames(30);
    EXPECT_GT(counter.Count(), 0u);
}

TEST_F(AllocationTest, AnIdleSoloFrameAllocatesNothing)
{
    Frames(10);
    TestSupport::AllocationCounter counter;
    Frames(60);
    EXPECT_EQ(counter.Count(), 0u);
}

TEST_F(AllocationTest, APluckAndItsFrameAllocateNothing)
{
    const auto counted = CountOnceSized(
        [this] {
            PluckAll();
            Frames(1);
        },
        3, 3);
    EXPECT_EQ(counted.allocations, 0u);
    EXPECT_EQ(counted.logLines, 0u);
}

TEST_F(AllocationTest, WhatFollowsAPluckAllocatesNothing)
{
    SizeThePools();
    PluckAll();
    Frames(1);
    TestSupport::AllocationCounter counter;
    RunFor(3); // the strings shake out, the notes fade and the labels rise away
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(log.Entries().size(), 0u);
}

// A finger that stays down and moves: a bend across the string, then a slide along it to two frets on.
TEST_F(AllocationTest, ABendAndASlideAllocateNothing)
{
    std::array<Vector2, 16> path{};
    const Vector2 start = On(2, Centre(5));
    for (std::size_t i = 0; i < 8; ++i) {
        path[i] = {start.x, start.y + 0.1f * static_cast<float>(i + 1)};
    }
    for (std::size_t i = 8; i < path.size(); ++i) {
        const float along = static_cast<float>(i - 7) / 8.0f;
        path[i] = {Centre(5) + (Centre(7) - Centre(5)) * along, start.y};
    }
    const auto bendAndSlide = [&] {
        Touch(1, Phase::Began, start);
        Frames(2);
        for (const auto& point : path) {
            Touch(1, Phase::Moved, point);
            Frames(1);
        }
        Touch(1, Phase::Ended, path.back());
        Frames(1);
    };
    const auto counted = CountOnceSized(bendAndSlide);
    EXPECT_EQ(counted.allocations, 0u);
    EXPECT_EQ(counted.logLines, 0u);
}

TEST_F(AllocationTest, ANoteOfTheSoundEngineAllocatesNothing)
{
    auto& guitar = GameManager::Instance()->GuitarAudioManager();
    const auto playAll = [&] {
        for (int string = 0; string < 6; ++string) {
            guitar.Play({string, 3});
            guitar.SetPitch(string, 0.5f);
        }
        Frames(1);
    };
    for (int round = 0; round < 6; ++round) {
        playAll();
        RunFor(0.5);
    }
    log.Clear();
    TestSupport::AllocationCounter counter;
    playAll(); // six notes, each fading the one before, and the frame that mixes them
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(log.Entries().size(), 0u);
}

class ChordModeAllocationTest : public Sized<TestSupport::ChordModeFixture> {
protected:
    ChordModeAllocationTest()
    {
        capture->Reserve(60);
        OpenChords();
        Activate("C", "");
        Frames(2);
        const auto strings = Strings();
        // Where the strings are drawn: their points are in the strings' own frame.
        const auto drawnY = [](const Quorvel::Guitar::GuitarString& string) {
            return string.GetGameObject().TransformPoint(string.endPosition).y;
        };
        const float top = drawnY(*strings.front());
        const float bottom = drawnY(*strings.back());
        for (std::size_t i = 0; i < sweep.size(); ++i) {
            const float along = static_cast<float>(i) / static_cast<float>(sweep.size() - 1);
            sweep[i] = {-2.0f, top + 0.5f + (bottom - top - 1.0f) * along};
        }
    }

    /// A finger drawn down across all six strings over the sound hole, a report a frame; the plays
    /// recorded are its own.
    void SweepDown()
    {
        plays.clear();
        Touch(1, Phase::Began, sweep.front());
        Frames(1);
        for (std::size_t i = 1; i < sweep.size(); ++i) {
            Touch(1, Phase::Moved, sweep[i]);
            Frames(1);
        }
        Touch(1, Phase::Ended, sweep.back());
        Frames(1);
    }

    std::array<Vector2, 13> sweep{};
};

TEST_F(ChordModeAllocationTest, AnIdleChordFrameAllocatesNothing)
{
    Frames(10);
    TestSupport::AllocationCounter counter;
    Frames(60);
    EXPECT_EQ(counter.Count(), 0u);
}

TEST_F(ChordModeAllocationTest, ASweepAcrossTheStringsAllocatesNothing)
{
    const auto counted = CountOnceSized([this] { SweepDown(); });
    EXPECT_EQ(counted.allocations, 0u);
    EXPECT_EQ(counted.logLines, 0u);
    EXPECT_EQ(plays.size(), 6u);
}

// A held strumming button plays its pattern at the tempo, note after note, for as long as it is held.
TEST_F(ChordModeAllocationTest, AHeldStrummingButtonAllocatesNothing)
{
    auto& strumming = *Platform::Engine::Get().FindObjectOfType<Quorvel::Guitar::StrummingController>();
    const std::string button = "Strumming1Button";
    const auto hold = [&] {
        plays.clear();
        strumming.ButtonClick(button);
        RunFor(4);
        strumming.ButtonReleased();
        Frames(1);
    };
    const auto counted = CountOnceSized(hold, 2);
    EXPECT_EQ(counted.allocations, 0u);
    EXPECT_EQ(counted.logLines, 0u);
    EXPECT_GT(plays.size(), 8u);
}

} // namespace
