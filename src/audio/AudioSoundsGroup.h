#pragma once

#include "audio/AudioNames.h"
#include "platform/core/Component.h"

#include <memory>
#include <vector>

namespace Platform {
class AudioClip;
}

namespace Quorvel::Audio {

/// One playable sound: its name and the clip that carries it.
struct Sound {
    Sound(std::shared_ptr<const Platform::AudioClip> clip, SoundNames name)
        : soundName(name),
          audioClip(std::move(clip))
    { }

    SoundNames soundName;
    std::shared_ptr<const Platform::AudioClip> audioClip;
};

/// A named group of loaded sounds on an object of its own, kept across scene changes. Unloading the
/// group (destroying its object) lets its clips go.
class AudioSoundsGroup : public Platform::Component {
public:
    AudioSoundsGroupNames groupName = AudioSoundsGroupNames::FretSoundsGroup;
    std::vector<Sound> audioSourceList;

protected:
    void Awake() override;
};

} // namespace Quorvel::Audio
