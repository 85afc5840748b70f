// A window's MIDI ports open after the start: looking for a server costs the first frame nothing. Without
// an ALSA sequencer (test machines) the attempt says so in one line, with one it opens the ports: either
// way the "MIDI:" line tells when the attempt was made.

#include "instrument/MidiSession.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace MidiSessionTest {
namespace {

using Quorvel::Instrument::MidiSession;

class MidiSessionTest : public TestSupport::EngineFixture {
protected:
    MidiSessionTest()
    {
        engine->RegisterScene("Start", [](Platform::Scene&) {});
        engine->RegisterScene("Mode", [](Platform::Scene&) {});
        engine->LoadSceneImmediately("Start");
    }

    int Attempts() const
    {
        int count = 0;
        for (const auto& entry : log.Entries()) {
            count += entry.message.starts_with("MIDI:") ? 1 : 0;
        }
        return count;
    }
};

TEST_F(MidiSessionTest, AWindowsPortsOpenOnceTheScreenAfterTheStartOneHasBeenDrawn)
{
    MidiSession::Get().OpenAfterStart("alsa", "Quorvel unit test");
    Frames(3);
    EXPECT_EQ(Attempts(), 0) << "not while the start screen shows";
    ASSERT_TRUE(engine->LoadScene("Mode"));
    Frames(1);
    EXPECT_EQ(Attempts(), 0) << "not in the frame that builds and draws the next screen";
    Frames(1);
    EXPECT_EQ(Attempts(), 1);
    Frames(3);
    EXPECT_EQ(Attempts(), 1) << "tried once";
}

TEST_F(MidiSessionTest, AStartThatStaysOpensThePortsAfterAFewSecondsAndNoneNeverTries)
{
    struct Case {
        const char* mode;
        int attempts;
    };
    for (const Case c : {Case{"alsa", 1}, Case{"none", 0}}) {
        SCOPED_TRACE(c.mode);
        MidiSession session;
        session.OpenAfterStart(c.mode, "Quorvel unit test");
        log.Clear();
        RunFor(2.5);
        EXPECT_EQ(Attempts(), 0);
        RunFor(1.0);
        EXPECT_EQ(Attempts(), c.attempts);
    }
}

} // namespace
} // namespace MidiSessionTest
