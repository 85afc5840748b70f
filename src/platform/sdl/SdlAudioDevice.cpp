#include "platform/sdl/SdlAudioDevice.h"

#include "platform/audio/AudioRenderer.h"
#include "platform/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace Platform {

namespace {

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) { }

/// ALSA prints its own lines to stderr when it finds no card; SDL tells us the same in one error text.
/// SDL loads ALSA at run time, so the library is reached the same way, and nothing happens without it.
void SilenceAlsaMessages()
{
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // Kept loaded for the process: the handler must outlive every later use of ALSA by SDL. Where SDL
    // loads nothing at run time (the browser build) there is no ALSA either.
    void* alsa = SDL_LoadObject("libasound.so.2");
    if (!alsa) {
        SDL_ClearError();
        return;
    }
    if (auto* setHandler = reinterpret_cast<int (*)(Handler)>(SDL_LoadFunction(alsa, "snd_lib_error_set_handler"))) {
        setHandler(&IgnoreAlsaMessage);
    }
}

} // namespace

SdlAudioDevice::SdlAudioDevice(AudioRenderer& renderer) : renderer_(renderer) { }

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open(int bufferFrames)
{
    Close();
    SilenceAlsaMessages();
    // A machine without a sound card (a build server, a remote session) is no fault of the app's.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No sound device: playing silently (") + SDL_GetError() + ")");
        return false;
    }
    subsystemStarted_ = true;

    SDL_AudioSpec want{};
    want.freq = AudioRenderer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioRenderer::kChannels;
    want.samples = static_cast<Uint16>(std::clamp(bufferFrames, 16, 8192));
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, so the renderer always gets its
    // own format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::Info(std::string("No sound device: playing silently (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
        return false;
    }
    bufferFrames_ = have.samples;
    Log::Info("Audio device open: " + std::to_string(have.freq) + " Hz, " + std::to_string(bufferFrames_) +
              " frames per buffer (" + SDL_GetCurrentAudioDriver() + ")");
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Close()
{
    if (device_ != 0) {
        // Waits for a running callback to return.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        Log::Info("Audio device closed");
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
}

void SdlAudioDevice::Callback(void* user, std::uint8_t* stream, int length)
{
    auto* self = static_cast<SdlAudioDevice*>(user);
    // The length is in bytes: a stereo float frame takes 8, so 2048 bytes are 256 frames.
    const int frames = length / static_cast<int>(sizeof(float) * AudioRenderer::kChannels);
    self->renderer_.Render(reinterpret_cast<float*>(stream), frames);
}

} // namespace Platform
