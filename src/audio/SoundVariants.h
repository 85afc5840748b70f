#pragma once

#include "audio/AudioNames.h"

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

namespace Platform {
class AudioClip;
}

namespace Quorvel::Audio {

/// The clips each sound can play (a note's variants: plucks recorded alike but never the same), and
/// whose turn it is: each play of a sound takes its next variant, so a sound played twice in a row never
/// repeats one while it has more.
class SoundVariants {
public:
    using ClipPtr = std::shared_ptr<const Platform::AudioClip>;

    /// Adds a variant of the sound, played after those it has.
    void Add(SoundNames name, ClipPtr clip);
    void Erase(SoundNames name);
    void Clear();
    bool Contains(SoundNames name) const { return sounds_.contains(name); }
    std::size_t VariantCount(SoundNames name) const;

    /// The sound's variant whose turn it is, and the turn passes on; nullptr when it has none.
    ClipPtr Next(SoundNames name);
    /// The sound's first variant, turns left alone; nullptr when it has none.
    ClipPtr First(SoundNames name) const;

private:
    struct Sound {
        std::vector<ClipPtr> variants;
        std::size_t turn = 0;
    };
    std::map<SoundNames, Sound> sounds_;
};

} // namespace Quorvel::Audio
