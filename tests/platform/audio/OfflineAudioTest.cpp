/*
 * Drives the audio engine without a sound device: each step calls Update and then asks the offline
 * output to advance by a span of time, which renders that many frames. The tests check the frame
 * count against elapsed time, compare a recorded WAV file with the returned blocks, and try a path
 * that cannot be opened.
 */
#include "AudioTestSupport.h"

#include "platform/audio/WavReader.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace OfflineAudioTest {
namespace {

using namespace Platform;
using namespace AudioTest;

// Each test gets a directory named after itself, removed again afterwards with its recordings.
class OfflineAudioTest : public AudioFixture {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
            ("quorvel-offline-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

// A sixtieth of a second is 800 stereo frames, hence 1600 samples. A ninetieth is 533.33 frames,
// so the remainder must carry over for 90 steps to make a full second.
TEST_F(OfflineAudioTest, AdvanceKeepsInStepWithTheFrameClock)
{
    for (int frame = 0; frame < 60; ++frame) {
        engine.Update();
        EXPECT_EQ(offline.Advance(1.0 / 60).size(), 2u * 800);
    }
    EXPECT_EQ(offline.FramesRendered(), kRate);
    // Steps that are no whole number of frames add up without drift.
    for (int frame = 0; frame < 90; ++frame) {
        offline.Advance(1.0 / 90);
    }
    EXPECT_EQ(offline.FramesRendered(), 2 * kRate);
    EXPECT_DOUBLE_EQ(engine.DspTime(), 2.0);
}

TEST_F(OfflineAudioTest, RecordsWhatWasMixedToAWavFile)
{
    AudioSource source = engine.CreateSource();
    source.SetClip(Sine(440, 44100, 1.0));
    source.Play();
    const auto path = (dir / "out.wav").string();
    // Float samples are stored without conversion, which lets the test demand exact equality with
    // the mix.
    ASSERT_TRUE(offline.StartRecording(path, WavSampleFormat::Float32));
    std::vector<float> mixed;
    for (int frame = 0; frame < 30; ++frame) {
        engine.Update();
        const auto& out = offline.Advance(1.0 / 60);
        mixed.insert(mixed.end(), out.begin(), out.end());
    }
    ASSERT_TRUE(offline.StopRecording());
    offline.Advance(0.1); // no longer recorded

    WavData data;
    std::string error;
    ASSERT_TRUE(ReadWavFile(path, data, error)) << error;
    EXPECT_EQ(data.sampleRate, kRate);
    EXPECT_EQ(data.channels, 2);
    EXPECT_EQ(data.samples, mixed);
    EXPECT_NEAR(MeasureFrequency(Left(data.samples), 0, data.samples.size() / 2), 440, 0.5);
}

// The parent directory is never created, so opening the file fails.
TEST_F(OfflineAudioTest, RecordingToAnUnwritablePathLogsAnError)
{
    LogCapture log;
    EXPECT_FALSE(offline.StartRecording((dir / "missing" / "out.wav").string()));
    EXPECT_FALSE(offline.IsRecording());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Cannot record the audio output"));
}

} // namespace
} // namespace OfflineAudioTest
