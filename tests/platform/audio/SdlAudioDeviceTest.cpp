#include "AudioTestSupport.h"

#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace SdlAudioDeviceTest {
namespace {

using namespace Platform;
using namespace AudioTest;

using namespace std::chrono_literals;

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dummy driver runs a real callback thread with no sound hardware.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ASSERT_TRUE(device.Open(256));
    }

    /// Runs the frame loop's side (Update, then a short sleep) until `done` holds or two seconds pass.
    bool WaitFor(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + 2s;
        while (std::chrono::steady_clock::now() < deadline) {
            engine.Update();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    AudioEngine engine;
    SdlAudioDevice device{engine.Renderer()};
};

TEST_F(SdlAudioDeviceTest, OpensWithTheAskedBufferSizeAndRunsTheClock)
{
    EXPECT_TRUE(device.IsOpen());
    EXPECT_EQ(device.BufferFrames(), 256);
    EXPECT_TRUE(WaitFor([&] { return engine.DspTime() > 0.05; }));
}

TEST_F(SdlAudioDeviceTest, MainThreadPlaysAndStopsWhileTheCallbackMixes)
{
    const auto note = Sine(440, 44100, 0.5);
    const auto blip = Constant(0.3f, 0.02);
    AudioMixerGroup* strings = engine.Mixer().CreateGroup("Strings", engine.Mixer().Master());
    engine.Mixer().ExposeParameter("StringsVolume", *strings);
    std::vector<AudioSource> sources;
    for (int i = 0; i < 8; ++i) {
        sources.push_back(engine.CreateSource());
        sources.back().SetClip(note);
        sources.back().SetOutputGroup(i % 2 ? strings : nullptr);
    }

    // Half a second of a busy main thread: every call the sound engine makes, while the device runs.
    const auto end = std::chrono::steady_clock::now() + 500ms;
    for (int step = 0; std::chrono::steady_clock::now() < end; ++step) {
        AudioSource& s = sources[static_cast<std::size_t>(step) % sources.size()];
        switch (step % 7) {
        case 0:
            s.SetVolume(1.0f);
            s.Play();
            break;
        case 1: s.SetPitch(1.0f + 0.01f * static_cast<float>(step % 13)); break;
        case 2: s.PlayOneShot(blip, 0.5f); break;
        case 3: s.Stop(); break;
        case 4: s.SetTime(0.1); break;
        case 5: engine.Mixer().SetFloat("StringsVolume", -static_cast<float>(step % 20)); break;
        case 6: s.PlayScheduled(engine.DspTime() + 0.01); break;
        }
        EXPECT_GE(s.Time(), 0.0);
        engine.Update();
        std::this_thread::sleep_for(200us);
    }

    for (AudioSource& s : sources) {
        s.Stop();
    }
    EXPECT_TRUE(WaitFor([&] { return engine.RetainedClipCount() == 0; }))
        << "every clip handed to the callback comes back";

    // State read back from the audio thread: a short play ends by itself.
    sources[0].SetClip(blip);
    sources[0].Play();
    EXPECT_TRUE(sources[0].IsPlaying());
    EXPECT_TRUE(WaitFor([&] { return !sources[0].IsPlaying(); }));
    EXPECT_TRUE(WaitFor([&] { return engine.RetainedClipCount() == 0; }));

    sources.clear();
    device.Close();
    EXPECT_EQ(note.use_count(), 1);
    EXPECT_EQ(blip.use_count(), 1);
}

} // namespace
} // namespace SdlAudioDeviceTest
