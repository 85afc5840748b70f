/*
 * Takes a MIDI file from seconds to bytes and back: Add and Bytes turn timed messages into
 * tick-stamped tracks, and Parse rebuilds tracks whose ticks SecondsAt turns into seconds again.
 * One test pins the written bytes, one compares a file with its ReadBack copy, and one hands Parse
 * input it must refuse. The track numbers given to Add count from 0 and leave out the tempo track,
 * which the writer puts first.
 */
#include "platform/midi/StandardMidiFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace StandardMidiFileTest {
namespace {

using Platform::StandardMidiFile;

using Bytes = std::vector<std::uint8_t>;

// Uses EXPECT because a fatal GoogleTest assertion can only stand in a function that returns void.
// After a failed parse the caller gets a default file, so its own checks fail instead of an empty
// result being dereferenced.
StandardMidiFile ReadBack(const StandardMidiFile& file)
{
    std::string error;
    const auto bytes = file.Bytes();
    auto read = StandardMidiFile::Parse(bytes, error);
    EXPECT_TRUE(read) << error;
    return read ? *read : StandardMidiFile();
}

TEST(StandardMidiFile, WritesAFormatOneFileWithATempoTrackAndATrackPerVoice)
{
    StandardMidiFile file(120);
    file.AddTrack("String 1");
    file.Add(0, 0.5, Bytes{0x90, 64, 100});
    const Bytes bytes = file.Bytes();
    // After the tag and the length 6 come format 1, two tracks (the tempo track and "String 1")
    // and the division 0x03C0, which is 960 ticks to a quarter note. Numbers are big-endian.
    const Bytes header = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x03, 0xC0};
    ASSERT_GE(bytes.size(), header.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(header.size())), header);
    // The tempo track: 500000 microseconds a quarter note at 120 beats a minute, then its end.
    const Bytes tempo = {'M', 'T', 'r', 'k', 0, 0, 0, 11, 0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20, 0, 0xFF, 0x2F, 0};
    EXPECT_EQ(Bytes(bytes.begin() + 14, bytes.begin() + 14 + static_cast<std::ptrdiff_t>(tempo.size())), tempo);
    // Half a second at 120 is a quarter note: 960 ticks, written as 0x87 0x40.
    const Bytes note = {0x87, 0x40, 0x90, 64, 100};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), note.begin(), note.end()), bytes.end());
}

TEST(StandardMidiFile, ReadsBackEveryEventAtItsTickInTimeOrder)
{
    StandardMidiFile file(90);
    const int low = file.AddTrack("String 6");
    const int high = file.AddTrack("String 1");
    // Times whose ticks take one to four bytes, added out of order.
    const double times[] = {3000.0, 0.0, 0.09, 1.0 / 2000, 95.0, 2.0};
    // A second is 1440 ticks at 90 beats a minute. Once sorted, the gaps are 0 and 1 tick (one
    // byte), 129 (two), 2750 (two), about 134,000 (three) and about 4.2 million (four).
    for (const double t : times) {
        file.Add(low, t, Bytes{0x95, 40, 90});
    }
    file.Add(high, 1.0, Bytes{0xE0, 0x00, 0x48});
    file.Add(high, 1.0, Bytes{0x80, 64, 0});
    file.Add(high, 1.0, Bytes{0xC0, 24}); // one data byte

    const StandardMidiFile read = ReadBack(file);
    // The file stores whole microseconds per quarter note, and 60,000,000 / 90 is not whole, so
    // the tempo comes back only close to 90.
    EXPECT_NEAR(read.BeatsPerMinute(), 90, 1e-3);
    ASSERT_EQ(read.Tracks().size(), 2u);
    EXPECT_EQ(read.Tracks()[0].name, "String 6");
    const auto& events = read.Tracks()[0].events;
    ASSERT_EQ(events.size(), std::size(times));
    for (std::size_t i = 1; i < events.size(); ++i) {
        EXPECT_LE(events[i - 1].tick, events[i].tick);
    }
    // Each time is kept to the nearest tick.
    const double halfTick = 0.5 * 60 / 90.0 / 960;
    EXPECT_NEAR(read.SecondsAt(events.back().tick), 3000.0, halfTick);
    // In time order 1/2000 s is the second event: 0.72 of a tick, kept as tick 1.
    EXPECT_NEAR(read.SecondsAt(events[1].tick), 1.0 / 2000, halfTick);
    // Equal times keep the order they were added in.
    ASSERT_EQ(read.Tracks()[1].events.size(), 3u);
    EXPECT_EQ(read.Tracks()[1].events[0].message, (Bytes{0xE0, 0x00, 0x48}));
    EXPECT_EQ(read.Tracks()[1].events[1].message, (Bytes{0x80, 64, 0}));
    EXPECT_EQ(read.Tracks()[1].events[2].message, (Bytes{0xC0, 24}));
}

TEST(StandardMidiFile, RefusesBytesItCannotRead)
{
    StandardMidiFile file;
    file.AddTrack("String 1");
    file.Add(0, 0.25, Bytes{0x90, 60, 100});
    const Bytes whole = file.Bytes();
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"not MIDI", {'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 1, 0, 1, 3, 0xC0}},
        {"cut in the last track", Bytes(whole.begin(), whole.end() - 3)},
        {"another division",
         [&] {
             // Bytes 12 and 13 of the header hold the division, so this turns 0x03C0 (960) into
             // 0x0360 (864) and leaves the rest of the file valid.
             Bytes b = whole;
             b[13] = 0x60;
             return b;
         }()},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so a message left by an earlier case cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(StandardMidiFile::Parse(c.bytes, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

} // namespace
} // namespace StandardMidiFileTest
