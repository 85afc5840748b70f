/*
 * Tests the writer that saves whole file contents in the background. Write hands over a text with
 * a generation number, Wait returns when the work is done, and TakeResults then gives the outcome
 * of the writes that took place. A newer text may replace one still waiting, so there can be fewer
 * results than calls, but the last text must reach the disk.
 */
#include "platform/io/StoreWriter.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace StoreWriterTest {
namespace {

using Platform::StoreWriter;

// A missing file reads as an empty string, so a comparison with expected text fails plainly.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StoreWriter, ChangesArrivingDuringAWriteAreCoalescedAndTheNewestIsWritten)
{
    TestSupport::TempDir dir;
    const auto file = dir.Path() / "data" / "prefs.xml";
    StoreWriter writer(file);
    // Each write syncs the disk, so many contents arrive while one is being written.
    constexpr int Count = 200;
    for (int n = 1; n <= Count; ++n) {
        writer.Write("record " + std::to_string(n), static_cast<std::uint64_t>(n));
    }
    writer.Wait();
    EXPECT_EQ(ReadFile(file), "record 200");
    const auto results = writer.TakeResults();
    ASSERT_FALSE(results.empty());
    EXPECT_LT(results.size(), static_cast<std::size_t>(Count)) << "waiting contents were not dropped";
    // The generation ties a result to its Write call: the last must be 200, whichever earlier ones
    // were skipped.
    EXPECT_EQ(results.back().generation, static_cast<std::uint64_t>(Count));
    for (const auto& result : results) {
        EXPECT_TRUE(result.ok) << result.error;
    }
    EXPECT_TRUE(writer.TakeResults().empty()) << "results are handed out once";
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

TEST(StoreWriter, AFailedWriteComesBackWithItsReasonAndTheWriterGoesOn)
{
    TestSupport::TempDir dir;
    std::ofstream(dir.Path() / "blocker") << "a file where a folder should be";
    StoreWriter blocked(dir.Path() / "blocker" / "prefs.xml");
    blocked.Write("lost", 1);
    blocked.Wait();
    auto results = blocked.TakeResults();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].ok);
    // The reason has to name the path that stood in the way.
    EXPECT_NE(results[0].error.find("blocker"), std::string::npos) << results[0].error;

    std::filesystem::remove(dir.Path() / "blocker");
    // The same writer is used again, so an earlier failure must not have stopped it.
    blocked.Write("kept", 2);
    blocked.Wait();
    results = blocked.TakeResults();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].ok);
    EXPECT_EQ(ReadFile(dir.Path() / "blocker" / "prefs.xml"), "kept");
}

TEST(StoreWriter, EndingTheWriterWritesWhatIsStillWaiting)
{
    TestSupport::TempDir dir;
    const auto file = dir.Path() / "prefs.xml";
    {
        StoreWriter writer(file);
        // There is no Wait here: leaving the block right after the last call makes the destructor
        // finish the pending text.
        for (int n = 1; n <= 50; ++n) {
            writer.Write("last words " + std::to_string(n), static_cast<std::uint64_t>(n));
        }
    }
    EXPECT_EQ(ReadFile(file), "last words 50");
}

} // namespace
} // namespace StoreWriterTest
