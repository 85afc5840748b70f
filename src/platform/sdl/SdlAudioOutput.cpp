#include "platform/sdl/SdlAudioOutput.h"

#include "platform/audio/Audio.h"

#include <memory>

namespace Platform {

bool SdlAudioOutput::Attach(int bufferFrames)
{
    auto& audio = Audio::Get();
    // The silent mixer and the device must never both drive the renderer.
    audio.Detach();
    auto output = std::make_unique<SdlAudioOutput>(audio.Engine().Renderer());
    if (!output->device_.Open(bufferFrames)) {
        return false;
    }
    audio.Attach(std::move(output));
    return true;
}

} // namespace Platform
