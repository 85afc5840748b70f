// The audio service: the frame loop drives the mixing whatever output is attached, clips come from the
// asset roots by resource path, and the headless output records what a listener would hear.

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavWriter.h"
#include "platform/headless/OfflineAudioOutput.h"
#include "platform/io/Resources.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "support/CapturingAudioOutput.h"
#include "support/EngineFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>
#include <vector>

namespace AudioTest {
namespace {

namespace fs = std::filesystem;
using Platform::Audio;
using Platform::LogLevel;

constexpr int Rate = Platform::AudioRenderer::kSampleRate;

class AudioTest : public TestSupport::EngineFixture {
protected:
    AudioTest() { Platform::Resources::Get().SetRoots({assets.Path()}); }

    /// A constant-level mono clip at the output rate, so the level reads straight off the output.
    void WriteClip(const std::string& resourcePath, float level, double seconds = 0.5)
    {
        const fs::path file = assets.Path() / (resourcePath + ".wav");
        fs::create_directories(file.parent_path());
        const std::vector<float> samples(static_cast<std::size_t>(seconds * Rate), level);
        std::string error;
        ASSERT_TRUE(Platform::WriteWavFile(file.string(), Rate, 1, samples, Platform::WavSampleFormat::Float32, error))
            << error;
    }

    TestSupport::TempDir assets;
};

TEST_F(AudioTest, WithoutABackendTheClockFollowsTheFramesAndCommandsNeverPileUp)
{
    WriteClip("Audio/Test/Blip", 0.3f, 0.01);
    auto& audio = Audio::Get();
    const auto clip = audio.LoadClip("Audio/Test/Blip");
    ASSERT_NE(clip, nullptr);
    auto source = audio.Engine().CreateSource();
    source.SetClip(clip);

    // Far more commands than the queue holds, spread over frames as a player would send them.
    for (int frame = 0; frame < 1200; ++frame) {
        for (int i = 0; i < 4; ++i) {
            source.SetVolume(i % 2 ? 0.5f : 1.0f);
            source.Play();
        }
        Frames(1);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, "Audio command queue is full: commands wait for the audio thread"), 0);
    EXPECT_DOUBLE_EQ(audio.DspTime(), 20.0);
    EXPECT_FALSE(audio.HasOutput());
    // The last 10 ms play ended inside its own frame's mixing, and the main thread heard of it then.
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, ClipsLoadOnceByPathAndGoWhenNothingHoldsThem)
{
    WriteClip("Audio/Test/E2", 0.1f);
    WriteClip("Audio/Test/A4", 0.2f);
    auto& audio = Audio::Get();

    auto first = audio.LoadClip("Audio/Test/E2");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "E2");
    EXPECT_EQ(audio.LoadClip("Audio/Test/E2"), first);
    EXPECT_EQ(audio.LoadClip("Audio/Test/Missing"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "a missing clip is the caller's to report";

    auto other = audio.LoadClip("Audio/Test/A4");
    EXPECT_EQ(audio.LoadedClipCount(), 2u);
    EXPECT_EQ(audio.LoadedClipBytes(), 2u * static_cast<std::size_t>(0.5 * Rate) * sizeof(std::int16_t));
    other.reset();
    EXPECT_EQ(audio.UnloadUnused(), 1);
    EXPECT_EQ(audio.LoadedClipCount(), 1u);
    EXPECT_EQ(audio.LoadClip("Audio/Test/E2"), first);
}

TEST_F(AudioTest, AFileThatIsNoWavIsReportedAndSkipped)
{
    fs::create_directories(assets.Path() / "Audio/Broken");
    std::ofstream(assets.Path() / "Audio/Broken/E2.wav") << "not a wav file";
    WriteClip("Audio/Broken/F2", 0.1f);

    const auto clips = Audio::Get().LoadClips("Audio/Broken");
    ASSERT_TRUE(clips.has_value());
    ASSERT_EQ(clips->size(), 1u);
    EXPECT_EQ((*clips)[0]->Name(), "F2");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Cannot read sound clip"));
}

TEST_F(AudioTest, AFolderListsItsClipsInNameOrderAndOnlyAMissingFolderGivesNone)
{
    WriteClip("Audio/Notes/G2", 0.1f);
    WriteClip("Audio/Notes/E2", 0.1f);
    WriteClip("Audio/Notes/Fh2", 0.1f);
    fs::create_directories(assets.Path() / "Audio/Empty");
    auto& audio = Audio::Get();

    const auto notes = audio.LoadClips("Audio/Notes");
    ASSERT_TRUE(notes.has_value());
    std::vector<std::string> names;
    for (const auto& clip : *notes) {
        names.push_back(clip->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"E2", "Fh2", "G2"}));

    const auto empty = audio.LoadClips("Audio/Empty");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(audio.LoadClips("Audio/Missing").has_value());
    EXPECT_FALSE(audio.LoadClips("../Audio").has_value());
}

// The window's start reads its first package while the window opens; the scene then asks for the same
// folder, before or after those reads are in, and each file must still be read once.
TEST_F(AudioTest, APrefetchedFolderIsReadOnceWhenALoadAsksForItDuringOrAfterTheReads)
{
    struct Case {
        const char* name;
        bool loadAfterTheReads;
        bool cancelFirstLoad;
        int brokenFileReads; // a file that could not be read is not kept: a later load tries it again
    };
    const Case cases[] = {
        {"asked while being read", false, false, 1},
        {"asked once read", true, false, 2},
        {"a waiting load cancelled, then asked again", false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder =
            std::string("Audio/Pre") + (c.loadAfterTheReads ? "A" : "B") + (c.cancelFirstLoad ? "C" : "");
        WriteClip(folder + "/G2", 0.1f);
        WriteClip(folder + "/E2", 0.2f);
        std::ofstream(assets.Path() / (folder + "/F2.wav")) << "not a wav file";
        auto& audio = Audio::Get();
        audio.SetLoadInBackground(true);
        log.Clear();

        audio.Prefetch(folder);
        if (c.loadAfterTheReads) {
            audio.FinishBackgroundLoads();
            EXPECT_EQ(audio.LoadedClipCount(), 2u);
        }
        std::vector<std::string> arrived;
        int ends = 0;
        const auto collect = [&](const std::shared_ptr<const Platform::AudioClip>& clip) {
            if (clip) {
                arrived.push_back(clip->Name());
            } else {
                ++ends;
            }
        };
        auto load = audio.LoadClipsInBackground(folder, collect);
        ASSERT_NE(load.id, 0u);
        if (c.cancelFirstLoad) {
            audio.CancelLoad(load.id);
            audio.FinishBackgroundLoads();
            EXPECT_TRUE(arrived.empty());
            EXPECT_EQ(ends, 0);
            load = audio.LoadClipsInBackground(folder, collect);
        }
        audio.FinishBackgroundLoads();
        EXPECT_EQ(arrived, (std::vector<std::string>{"E2", "G2"}));
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(log.Count(LogLevel::Error), c.brokenFileReads);
        EXPECT_EQ(audio.LoadClip(folder + "/E2")->Name(), "E2");
        EXPECT_EQ(audio.UnloadUnused(), 2) << "each clip is kept once";
    }
}

TEST_F(AudioTest, ALoadOfClipsReadAlreadyArrivesBeforeTheFrameThatAsksIsDrawn)
{
    struct Case {
        const char* name;
        bool prefetched; // else read at once, as a headless load reads them
    };
    const Case cases[] = {{"prefetched, the reads done", true}, {"read at once before", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = std::string("Audio/Ready") + (c.prefetched ? "P" : "L");
        WriteClip(folder + "/G2", 0.1f);
        WriteClip(folder + "/E2", 0.2f);
        auto& audio = Audio::Get();
        audio.SetLoadInBackground(true);
        if (c.prefetched) {
            audio.Prefetch(folder);
            audio.FinishBackgroundLoads();
        } else {
            ASSERT_TRUE(audio.LoadClips(folder));
        }
        std::vector<std::string> arrived;
        int ends = 0;
        std::vector<std::string> atDraw;
        bool asked = false;
        // Registered after the service's own hooks: asks as a scene built in this frame would.
        const int ask = engine->AddFrameHook(Platform::FramePhase::BeforeStart, [&] {
            if (!std::exchange(asked, true)) {
                audio.LoadClipsInBackground(folder, [&](const std::shared_ptr<const Platform::AudioClip>& clip) {
                    clip ? arrived.push_back(clip->Name()) : static_cast<void>(++ends);
                });
            }
        });
        const int draw = engine->AddFrameHook(Platform::FramePhase::Draw, [&] {
            if (atDraw.empty()) {
                atDraw = arrived;
            }
        });
        Frames(1);
        EXPECT_EQ(atDraw, (std::vector<std::string>{"E2", "G2"}));
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(audio.Loading());
        engine->RemoveFrameHook(ask);
        engine->RemoveFrameHook(draw);
    }
}

TEST_F(AudioTest, TheHeadlessOutputMixesEachFrameAndRecordsIt)
{
    WriteClip("Audio/Test/Level", 0.25f, 2.0);
    const fs::path recording = dataDir.Path() / "out.wav";
    ASSERT_TRUE(Platform::OfflineAudioOutput::Attach(256, recording.string()));
    auto& audio = Audio::Get();
    EXPECT_TRUE(audio.HasOutput());
    auto source = audio.Engine().CreateSource();
    source.SetClip(audio.LoadClip("Audio/Test/Level"));

    Frames(15);
    source.Play();
    Frames(15);
    EXPECT_DOUBLE_EQ(audio.DspTime(), 0.5);
    audio.Detach(); // finishes the file

    std::string error;
    const auto recorded = Platform::AudioClip::Load(recording.string(), error);
    ASSERT_NE(recorded, nullptr) << error;
    EXPECT_EQ(recorded->SampleRate(), Rate);
    EXPECT_EQ(recorded->Channels(), 2);
    ASSERT_EQ(recorded->Samples(), Rate / 2);
    // Silence for the first quarter second, then the clip from the frame it was played in.
    EXPECT_EQ(recorded->Sample(Rate / 4 - 1, 0), 0.0f);
    EXPECT_NEAR(recorded->Sample(Rate / 2 - 1, 0), 0.25f, 1e-3f);
}

TEST_F(AudioTest, ARecordingThatCannotBeCreatedIsReportedAndTheOutputStillRuns)
{
    EXPECT_FALSE(Platform::OfflineAudioOutput::Attach(256, (dataDir.Path() / "no/such/folder/out.wav").string()));
    EXPECT_TRUE(log.Contains("Cannot record the audio output"));
    EXPECT_TRUE(Audio::Get().HasOutput());
    Frames(6);
    EXPECT_DOUBLE_EQ(Audio::Get().DspTime(), 0.1);
}

TEST_F(AudioTest, AnAttachedOutputHearsWhatItsFramePlayed)
{
    WriteClip("Audio/Test/Level", 0.375f); // held exactly by 16-bit samples
    auto& capture = TestSupport::CapturingAudioOutput::Attach();
    auto& audio = Audio::Get();
    auto source = audio.Engine().CreateSource();
    source.SetClip(audio.LoadClip("Audio/Test/Level"));
    Frames(2);
    source.Play();
    Frames(1);
    ASSERT_EQ(capture.Size(), 3u * 800u);
    EXPECT_EQ(capture.Left()[1599], 0.0f);
    EXPECT_FLOAT_EQ(capture.Left()[1600], 0.375f) << "a play from the clip's start begins on the frame's first sample";

    // Back to discarding: nothing more reaches the detached output, the clock runs on.
    audio.Detach();
    Frames(3);
    EXPECT_DOUBLE_EQ(audio.DspTime(), 0.1);
}

TEST_F(AudioTest, TheDeviceOutputRunsOnItsOwnClock)
{
    // The dummy driver runs a real callback thread with no sound hardware.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_TRUE(Platform::SdlAudioOutput::Attach(256));
    auto& audio = Audio::Get();
    EXPECT_TRUE(audio.HasOutput());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (audio.DspTime() < 0.05 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GE(audio.DspTime(), 0.05);
    // Frame time does not drive the device: a minute of frames adds no audio.
    const double before = audio.DspTime();
    engine->Step(60.0);
    EXPECT_LT(audio.DspTime() - before, 1.0);
    audio.Detach();
}

} // namespace
} // namespace AudioTest
