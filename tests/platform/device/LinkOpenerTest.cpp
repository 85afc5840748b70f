/*
 * Runs LinkOpener against a small shell script standing in for the system's opener. The script
 * waits for a gate file, so a test can look at the opener while its process is surely still
 * running, then release it and poll until it ends. Checked are the exact argument passed, the
 * silence of the child's output, and the single report of a failure.
 */
#include "platform/device/LinkOpener.h"

#include "platform/core/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace LinkOpenerTest {
namespace {

using namespace Platform;

// A stand-in for xdg-open: it notes its arguments, chatters on both outputs as a browser does, waits
// until the test lets it go, and fails for an address holding "fail".
class LinkOpenerTest : public ::testing::Test {
protected:
    LinkOpenerTest()
    {
        // The echo setting is static, so the destructor turns it back on for later tests.
        Log::SetEchoToStderr(false);
        std::ofstream script(Opener());
        // The script first writes its argument count and then one argument per line, so an address
        // handed over whole yields "1" followed by the address. It then sleeps in short steps
        // until the gate file exists, and exits with 4 if the address contains "fail".
        script << "#!/bin/sh\n"
               << "printf '%s\\n' \"$#\" \"$@\" > '" << (dir.Path() / "args").string() << "'\n"
               << "echo 'browser chatter on stdout'\n"
               << "echo 'browser chatter on stderr' >&2\n"
               << "while [ ! -e '" << Gate().string() << "' ]; do sleep 0.01; done\n"
               << "case \"$1\" in *fail*) exit 4;; esac\n";
        // The file must be complete and closed before it is run: Linux refuses to execute a file
        // that is still open for writing.
        script.close();
        std::filesystem::permissions(Opener(), std::filesystem::perms::owner_all);
    }
    ~LinkOpenerTest() override { Log::SetEchoToStderr(true); }

    std::filesystem::path Opener() const { return dir.Path() / "opener"; }
    std::filesystem::path Gate() const { return dir.Path() / "go"; }
    // The temporary stream closes at the end of the statement. The script tests for the file's
    // existence, not its content.
    void LetItGo() const { std::ofstream(Gate()).put('\n'); }
    std::string Arguments() const
    {
        std::stringstream text;
        text << std::ifstream(dir.Path() / "args").rdbuf();
        return text.str();
    }
    /// Polls until no opener runs (at most ten seconds), gathering what failed.
    static std::vector<std::string> PollUntilDone(LinkOpener& opener)
    {
        std::vector<std::string> failed;
        for (int i = 0; i < 1000; ++i) {
            // Polling comes before the Pending check, so a failure reported as the last process
            // ends is still collected. The 1000 rounds of 10 ms make up the ten seconds.
            for (auto& url : opener.Poll()) {
                failed.push_back(std::move(url));
            }
            if (!opener.Pending()) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return failed;
    }

    TestSupport::TempDir dir;
};

TEST_F(LinkOpenerTest, HandsTheAddressOverAsOneArgumentNeverWaitsAndKeepsTheBrowsersOutputAway)
{
    // Quotes, a command substitution and a separator: a shell would run `touch` here.
    const std::string url = "https://maker.test/a b?q='x';touch " + (dir.Path() / "shell-ran").string() + ";$(touch " +
        (dir.Path() / "shell-ran-too").string() + ")";
    LinkOpener opener(Opener().string());
    LogCapture log;
    // Capturing starts before the child does, because a child inherits the redirected outputs.
    // Chatter that got through would show up in the captured text.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    opener.Open(url);
    EXPECT_TRUE(opener.Pending()) << "the opener is still waiting at its gate, and Open did not wait for it";
    EXPECT_TRUE(opener.Poll().empty());
    EXPECT_TRUE(opener.Pending());
    LetItGo();
    const auto failed = PollUntilDone(opener);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(opener.Pending());
    EXPECT_TRUE(failed.empty());
    // A count of 1 shows that the spaces, quotes and semicolons did not split the address.
    EXPECT_EQ(Arguments(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "shell-ran"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "shell-ran-too"));
    EXPECT_EQ(out.find("chatter"), std::string::npos) << out;
    EXPECT_EQ(err.find("chatter"), std::string::npos) << err;
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LinkOpenerTest, AFailedOrMissingOpenerIsReportedOnceWithOneLogLine)
{
    const struct {
        const char* what;
        std::string program;
        std::string url;
        std::string reason;
    } cases[] = {
        {"opener fails", Opener().string(), "https://maker.test/fail", "exited with status 4"},
        {"no opener", (dir.Path() / "no-such-opener").string(), "https://maker.test/", "cannot start"},
    };
    // The gate is opened in advance, so the script runs straight through to its exit status.
    LetItGo();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LinkOpener opener(c.program);
        LogCapture log;
        opener.Open(c.url);
        EXPECT_EQ(PollUntilDone(opener), std::vector<std::string>{c.url});
        EXPECT_TRUE(opener.Poll().empty()) << "reported once";
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("Could not open link " + c.url)) << log.Entries()[0].message;
        EXPECT_TRUE(log.Contains(c.reason)) << log.Entries()[0].message;
    }
}

} // namespace
} // namespace LinkOpenerTest
