/*
 * Builds an output around the engine's audio renderer, starts any recording, then hands ownership
 * to the audio service.
 */
#include "platform/headless/OfflineAudioOutput.h"

#include "platform/audio/Audio.h"

#include <memory>

namespace Platform {

OfflineAudioOutput::OfflineAudioOutput(AudioRenderer& renderer, int bufferFrames) : offline_(renderer, bufferFrames) { }

bool OfflineAudioOutput::Attach(int bufferFrames, const std::string& recordPath)
{
    auto& audio = Audio::Get();
    auto output = std::make_unique<OfflineAudioOutput>(audio.Engine().Renderer(), bufferFrames);
    // An empty path counts as success. Recording starts before the move, which leaves `output`
    // null.
    const bool recording = recordPath.empty() || output->offline_.StartRecording(recordPath);
    audio.Attach(std::move(output));
    return recording;
}

} // namespace Platform
