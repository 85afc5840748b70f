#include "platform/sdl/WindowFrontEnd.h"

#include "platform/audio/Audio.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlBackend.h"

namespace Platform {

int WindowFrontEnd::Run(Engine& engine, const WindowSettings& settings, int audioBufferFrames)
{
    SdlBackend backend;
    if (!backend.Open(settings)) {
        return 1;
    }
    // Without a sound device the app still runs, silently (the reason is logged). An output the caller
    // attached (JACK) stays.
    if (!Audio::Get().HasOutput()) {
        SdlAudioOutput::Attach(audioBufferFrames);
    }
    return backend.Run(engine);
}

} // namespace Platform
