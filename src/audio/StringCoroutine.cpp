#include "audio/StringCoroutine.h"

#include "audio/AudioManager.h"

namespace Quorvel::Guitar {

void StringCoroutine::Awake() { audioManager = Audio::AudioManager::Instance(); }

void StringCoroutine::Mute(float speed)
{
    if (fade) {
        StopTask(fade);
    }
    fade = StartTask(Fade(speed));
}

Platform::Task StringCoroutine::Fade(float speed)
{
    if (speed <= 0) {
        co_return; // it would never get quieter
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
