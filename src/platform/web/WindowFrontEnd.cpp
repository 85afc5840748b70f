#include "platform/sdl/WindowFrontEnd.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/web/PageRecording.h"
#include "platform/web/WebDeviceServices.h"

#include <emscripten.h>

#include <algorithm>
#include <memory>

namespace Platform {

namespace {

// Between frames the page syncs the stored files to the browser's storage, at most this often; the
// sync runs in the browser's own time and never holds up a frame.
constexpr double StorageSyncSeconds = 1.0;

struct Page {
    Engine& engine;
    SdlBackend backend;
    double lastFrameMs = 0;
    double lastSyncMs = 0;
    bool firstFrame = true;
};

void SyncStorage()
{
    // Only files changed since the last sync are written; a sync still running is left to finish.
    EM_ASM({
        if (Module.quorvelSyncing || !Module.quorvelStorageReady) {
            return;
        }
        Module.quorvelSyncing = true;
        FS.syncfs(
            false, function(error) {
                Module.quorvelSyncing = false;
                if (error) {
                    console.log('Cannot store the settings in the browser: ' + error);
                }
            });
    });
}

// One animation callback: the events that came since the last, then one frame of the engine (which
// draws in its draw phase); the browser paces the callbacks to the display.
void RunFrame(void* state)
{
    auto& page = *static_cast<Page*>(state);
    page.backend.Pump().PumpPending();
    const double now = emscripten_get_now();
    // A tab in the background gets no callbacks: its return is one slow frame, not a leap in time.
    const double dt = page.firstFrame ? 0.0 : std::clamp((now - page.lastFrameMs) / 1000.0, 0.0, 0.1);
    page.firstFrame = false;
    page.lastFrameMs = now;
    page.engine.Step(dt);
    page.engine.RunBetweenFrames();
    if (now - page.lastSyncMs >= StorageSyncSeconds * 1000.0) {
        page.lastSyncMs = now;
        SyncStorage();
    }
}

} // namespace

int WindowFrontEnd::Run(Engine& engine, const WindowSettings& settings, int audioBufferFrames)
{
    // Kept on this stack: the main loop below never returns, and the page's frames use it till the end.
    Page page{engine, {}, 0, 0, true};
    if (!page.backend.Open(settings)) {
        return 1;
    }
    Device::Get().SetServices(std::make_unique<WebDeviceServices>(page.backend.Window().Native()));
    // The page's sound starts once the browser allows it: at the first touch, click or key.
    SdlAudioOutput::Attach(audioBufferFrames);
    // The test hook: ?record=1 keeps the page's sound for the test to read.
    std::unique_ptr<PageRecording> recording;
    if (EM_ASM_INT({ return new URLSearchParams(location.search).has('record') ? 1 : 0; }) != 0) {
        recording = std::make_unique<PageRecording>(Audio::Get().Engine().Renderer(), 60.0);
    }
    // Clips load a slice per frame (no loader thread on the page), so the guitar shows at once.
    Audio::Get().SetLoadInBackground(true);
    EM_ASM({
        if (Module.quorvelStarted) {
            Module.quorvelStarted();
        }
    });
    emscripten_set_main_loop_arg(RunFrame, &page, 0, true);
    return 0;
}

} // namespace Platform
