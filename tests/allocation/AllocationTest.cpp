// Heap allocations on the main thread's frame path, counted by this binary's own operator new.

#include "allocation/AllocationCounter.h"
#include "solo/SoloModeFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class AllocationTest : public TestSupport::SoloModeFixture {
protected:
    AllocationTest()
    {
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
    SizeThePools();
    TestSupport::AllocationCounter counter;
    PluckAll();
    Frames(1);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(log.Entries().size(), 0u);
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

} // namespace
