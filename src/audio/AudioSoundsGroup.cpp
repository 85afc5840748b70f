#include "audio/AudioSoundsGroup.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace Quorvel::Audio {

void AudioSoundsGroup::Awake()
{
    // A group made under the audio manager already lives as long as the manager does.
    if (!GetGameObject().Parent()) {
        Platform::Engine::Get().DontDestroyOnLoad(GetGameObject());
    }
}

} // namespace Quorvel::Audio
