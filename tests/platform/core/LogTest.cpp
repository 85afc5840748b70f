/*
 * Checks that a single debug switch governs both the log file and the stderr echo, while a
 * LogCapture receives the debug line either way. The same two log calls run with the switch off
 * and then on, and file and echo are compared with one expected text.
 */
#include "platform/core/Log.h"
#include "support/EngineFixture.h"

#include <fstream>
#include <sstream>

namespace LogTest {
namespace {

using namespace Platform;

class LogTest : public ::testing::Test {
protected:
    // The switch is static and would outlive the test, so it is turned off again for whatever runs
    // next.
    ~LogTest() override { Log::SetShowDebug(false); }

    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TestSupport::TempDir dir;
};

TEST_F(LogTest, DebugLinesReachTheLogFileAndStderrOnlyWhenShown)
{
    const auto path = (dir.Path() / "log.txt").string();
    Log::SetEchoToStderr(true);
    for (bool shown : {false, true}) {
        Log::SetShowDebug(shown);
        LogCapture capture;
        testing::internal::CaptureStderr();
        {
            // The inner scope ends the LogFile before its text is read back. Both passes use the
            // same path, yet the second expects just its own lines, so opening a LogFile has to
            // replace earlier content.
            LogFile file(path);
            Log::Debug("Yes");
            Log::Info("Window opened");
        }
        const std::string echoed = testing::internal::GetCapturedStderr();
        const std::string written = Read(path);
        const std::string expected = shown ? "[debug] Yes\n[info] Window opened\n" : "[info] Window opened\n";
        EXPECT_EQ(written, expected) << shown;
        EXPECT_EQ(echoed, expected) << shown;
        EXPECT_EQ(capture.Count(LogLevel::Debug, "Yes"), 1) << "a test always sees them";
    }
}

} // namespace
} // namespace LogTest
