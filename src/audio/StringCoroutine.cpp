#include "audio/StringCoroutine.h"

#include "audio/AudioManager.h"

namespace Quorvel::Guitar {

void StringCoroutine::Awake() { audioManager = Audio::AudioManager::Instance(); }

void StringCoroutine::Mute(float speed) { Mute(speed, 0.0); }

void StringCoroutine::Mute(float speed, double dspTime)
{
    if (fade) {
        StopTask(fade);
    }
    fade = StartTask(Fade(speed, dspTime));
}

Platform::Task StringCoroutine::Fade(float speed, double dspTime)
{
    if (speed <= 0) {
        co_return; // it would never get quieter
    }
    // A note that replaces this one later on the audio clock: this one sounds in full until then.
    while (Audio::AudioManager::DspTime() < dspTime) {
        co_await Platform::NextFrame{};
    }
    while (true) {
        co_await Platform::NextFrame{};
        auto* manager = audioManager.Get();
        auto* source = manager ? manager->GetAudioSource(stringAudioSource) : nullptr;
        if (!source || source->Volume() <= 0) {
            co_return;
        }
        // The source clamps at 0.
        source->SetVolume(source->Volume() - speed);
    }
}

} // namespace Quorvel::Guitar
