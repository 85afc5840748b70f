#pragma once

#include "audio/AudioNames.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Quorvel::Audio {
class AudioManager;
}

namespace Quorvel::Guitar {

/// The fade-out of one string source: once a frame its volume drops by the fade's speed until it is
/// silent. The source keeps playing silently until its next note sets the volume again.
class StringCoroutine : public Platform::Component {
public:
    /// Restarts the fade at `speed` (volume per frame), from the next frame on.
    void Mute(float speed);
    /// As Mute, from the first frame at which the audio clock has reached `dspTime`.
    void Mute(float speed, double dspTime);

    Platform::Ref<Audio::AudioManager> audioManager;
    Audio::AudioSourceNames stringAudioSource = Audio::AudioSourceNames::String0;

protected:
    void Awake() override;

private:
    Platform::Task Fade(float speed, double dspTime);

    Platform::TaskHandle fade{};
};

} // namespace Quorvel::Guitar
