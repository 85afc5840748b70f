// Sound clips through the clip loader: whatever file it is handed, a clip it makes is mono or stereo at a
// real rate with whole frames, every sample is finite (float files may go beyond full scale), the loader
// agrees with the reader of bytes in memory, and the clip played at two pitches mixes to finite audio
// within full scale.
#include "FuzzSupport.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/headless/OfflineAudio.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

struct Mixer {
    Platform::AudioEngine engine;
    Platform::OfflineAudio offline{engine.Renderer()};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSupport::Engine();
    static Mixer mixer;
    const auto path = FuzzSupport::ScratchFolder() / "clip.wav";
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    const auto clip = Platform::AudioClip::Load(path.string(), error);
    std::string bytesError;
    const auto fromBytes = Platform::AudioClip::FromBytes("clip", {data, size}, bytesError);
    FuzzSupport::Check(!clip == !fromBytes, "the file and the bytes in memory read alike", error + bytesError);
    if (!clip) {
        FuzzSupport::Check(!error.empty(), "a refused clip says why");
        return 0;
    }
    FuzzSupport::Check(clip->Channels() == 1 || clip->Channels() == 2, "a clip is mono or stereo");
    FuzzSupport::Check(clip->SampleRate() > 0 && std::isfinite(clip->Length()) && clip->Length() >= 0,
                       "a clip has a real rate and length");
    const auto count = static_cast<std::size_t>(clip->Samples() * clip->Channels());
    FuzzSupport::Check(fromBytes->Samples() == clip->Samples() && fromBytes->Channels() == clip->Channels() &&
                           std::equal(clip->Data(), clip->Data() + count, fromBytes->Data()),
                       "the file and the bytes in memory give the same samples");
    for (std::size_t i = 0; i < count; ++i) {
        const float level = clip->Data()[i];
        FuzzSupport::Check(std::isfinite(level), "every sample is finite", std::to_string(level));
    }

    // A tenth of a second of the clip, as the mixer plays it, at its own pitch and resampled.
    for (const float pitch : {1.0f, 1.7f}) {
        Platform::AudioSource source = mixer.engine.CreateSource();
        source.SetClip(clip);
        source.SetPitch(pitch);
        source.Play();
        mixer.engine.Update();
        const auto& out = mixer.offline.RenderFrames(Platform::AudioRenderer::kSampleRate / 10);
        for (const float level : out) {
            FuzzSupport::Check(std::isfinite(level) && std::abs(level) <= 1.0f, "the mix is finite within full scale",
                               std::to_string(level));
        }
        source.Stop();
        mixer.engine.Update();
    }
    return 0;
}
