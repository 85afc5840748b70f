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
    // Without a sound device the app still runs, silently (the reason is logged).
    SdlAudioOutput::Attach(audioBufferFrames);
    // Sound packages load on the loader thread, so a play scene shows at once; headless runs load at
    // once and stay deterministic.
    Audio::Get().SetLoadInBackground(true);
    return backend.Run(engine);
}

} // namespace Platform
