// Sound clips through the clip loader: whatever file it is handed, a clip it makes is mono or stereo at a
// real rate with whole frames; the float reader (used for files in memory) takes the same files, sees the
// same shape and, sample by sample, the same finite level; and the clip played at two pitches mixes to
// finite audio within full scale.
#include "FuzzSupport.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavReader.h"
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
    Platform::WavData floats;
    std::string floatError;
    const bool floatsRead = Platform::ReadWav({data, size}, floats, floatError);
    if (!clip) {
        FuzzSupport::Check(!error.empty(), "a refused clip says why");
        return 0;
    }
    FuzzSupport::Check(clip->Channels() == 1 || clip->Channels() == 2, "a clip is mono or stereo");
    FuzzSupport::Check(clip->SampleRate() > 0 && std::isfinite(clip->Length()) && clip->Length() >= 0,
                       "a clip has a real rate and length");
    FuzzSupport::Check(floatsRead, "what the clip loader takes, the float reader takes", floatError);
    FuzzSupport::Check(floats.channels == clip->Channels() && floats.sampleRate == clip->SampleRate() &&
                           static_cast<std::int64_t>(floats.samples.size()) == clip->Samples() * clip->Channels(),
                       "both readers see the same shape");
    for (std::size_t i = 0; i < floats.samples.size(); ++i) {
        const float level = floats.samples[i];
        FuzzSupport::Check(std::isfinite(level), "every float sample is finite", std::to_string(level));
        const auto frame = static_cast<std::int64_t>(i) / clip->Channels();
        const int channel = static_cast<int>(i % static_cast<std::size_t>(clip->Channels()));
        // Float files may go beyond full scale; the 16-bit clip holds them clamped.
        const float clamped = std::clamp(level, -1.0f, 32767.0f / 32768.0f);
        FuzzSupport::Check(std::abs(clip->Sample(frame, channel) - clamped) <= 1.5f / 32768.0f,
                           "both readers give the same level",
                           std::to_string(level) + " vs " + std::to_string(clip->Sample(frame, channel)));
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
