/*
 * Checks how LaunchOptions::Parse turns a list of command-line words into options or refuses them
 * with a reason. On success the result holds the parsed fields; on failure it is empty and the
 * error text says what was wrong. The tests cover accepted values, defaults, limits, options that
 * depend on headless or window mode, and the exact wording of messages.
 */
#include "platform/core/LaunchOptions.h"

#include <gtest/gtest.h>

namespace LaunchOptionsTest {
namespace {

using Platform::LaunchOptions;

TEST(LaunchOptions, ReadsEveryFlag)
{
    std::string error;
    // The list begins with the first flag, without a program name. --headless has to be present,
    // since the script, frame rate, recording and screenshot options are refused without it.
    auto options = LaunchOptions::Parse(
        {"--headless", "--script",         "s.txt", "--size", "1920x1080", "--fps",          "30",         "--seed",
         "7",          "--data-dir",       "d",     "--ads",  "demo",      "--audio-buffer", "512",        "--record",
         "o.wav",      "--screenshot-dir", "shots", "--log",  "l.txt",     "--verbose",      "--renderer", "software"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->script, "s.txt");
    EXPECT_EQ(options->width, 1920);
    EXPECT_EQ(options->height, 1080);
    EXPECT_EQ(options->fps, 30);
    EXPECT_EQ(options->seed, 7u);
    EXPECT_EQ(options->dataDir, "d");
    EXPECT_EQ(options->ads, "demo");
    EXPECT_EQ(options->audioBufferFrames, 512);
    EXPECT_EQ(options->recordWav, "o.wav");
    EXPECT_EQ(options->screenshotDir, "shots");
    EXPECT_EQ(options->logFile, "l.txt");
    EXPECT_TRUE(options->verbose);
    // Tells a size that was asked for from one left at its default, which the fields for width and
    // height cannot show by themselves.
    EXPECT_TRUE(options->sizeGiven);
    EXPECT_EQ(options->renderer, "software");
}

TEST(LaunchOptions, WithoutFlagsTheWindowSizeIsNotGivenAndDebugLinesStayHidden)
{
    std::string error;
    // An empty list is valid input and must not be reported as an error.
    const auto options = LaunchOptions::Parse({}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_FALSE(options->sizeGiven) << "the stored window size applies";
    EXPECT_FALSE(options->verbose);
}

TEST(LaunchOptions, RejectsBadValuesWithAReason)
{
    // Mixes malformed values, a missing value, an unknown flag and a flag without the mode it
    // needs. These rows ask just for some reason; the exact wording is checked in the next test.
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "1280"},   {"--size", "0x100"},     {"--fps", "-1"},
        {"--ads", "always"},  {"--audio-buffer", "4"}, {"--seed", "x"},
        {"--script"},         {"--nonsense"},          {"--script", "s.txt"} /* a script needs --headless */,
        {"--audio", "pulse"},
    };
    for (const auto& args : bad) {
        // A new string for each row, so that text left by an earlier failure cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(LaunchOptions::Parse(args, error)) << args.front();
        EXPECT_FALSE(error.empty()) << args.front();
    }
}

TEST(LaunchOptions, SizesAreCappedLikeTheScriptsResizeAndTheDataFolderNeedsAName)
{
    // Each row should fail for one reason. That is why the rows on bad frame rates and empty names
    // carry --headless: without it the complaint could be about the mode instead. In 16385x100 one
    // side is a single step over the limit while the other is fine, so each side is checked by
    // itself. The last two rows show how the given text is quoted: a line break becomes \x0A and a
    // stray byte \xFF, while a valid two-byte UTF-8 character stays as it is.
    const std::pair<std::vector<std::string>, const char*> bad[] = {
        {{"--size", "46341x46341"}, "--size wants WIDTHxHEIGHT, each from 1 to 16384, got 46341x46341"},
        {{"--size", "16385x100"}, "--size wants WIDTHxHEIGHT, each from 1 to 16384, got 16385x100"},
        {{"--data-dir", ""}, "--data-dir wants a folder, got an empty text"},
        {{"--headless", "--assets", ""}, "--assets wants a folder, got an empty text"},
        {{"--headless", "--log", ""}, "--log wants a file, got an empty text"},
        {{"--headless", "--record", ""}, "--record wants a file, got an empty text"},
        {{"--headless", "--fps", "1.5"}, "--fps wants a whole number from 1 to 1000, got 1.5"},
        {{"--headless", "--fps", "1001"}, "--fps wants a whole number from 1 to 1000, got 1001"},
        {{"--record", "a.wav"}, "--record runs only with --headless"},
        {{"--screenshot-dir", "shots"}, "--screenshot-dir runs only with --headless"},
        {{"--fps", "30"}, "--fps runs only with --headless"},
        {{"--headless", "--audio", "jack"}, "--audio jack runs only in a window"},
        {{"--renderer", "vulkan"}, "--renderer wants auto, accelerated or software, got vulkan"},
        {{"--headless", "--renderer", "accelerated"}, "--renderer accelerated runs only in a window"},
        {{"--size", "9\n9"}, "--size wants WIDTHxHEIGHT, each from 1 to 16384, got 9\\x0A9"},
        {{"--\xC3\xA9\xFF"}, "unknown option: --\xC3\xA9\\xFF"},
    };
    for (const auto& [args, expected] : bad) {
        std::string error;
        EXPECT_FALSE(LaunchOptions::Parse(args, error)) << args.back();
        EXPECT_EQ(error, expected);
    }
    std::string error;
    // The limit is inclusive, so 16384 on both sides must be accepted. --size needs no --headless.
    const auto largest = LaunchOptions::Parse({"--size", "16384x16384"}, error);
    ASSERT_TRUE(largest) << error;
    EXPECT_EQ(largest->width, 16384);
}

} // namespace
} // namespace LaunchOptionsTest
