/*
 * Keeps a list of clips for each sound name and hands them out in turn. Next remembers its place
 * per name, while First and VariantCount leave that place alone. Unknown names give null or a
 * count of 0.
 */
#include "audio/SoundVariants.h"

namespace Quorvel::Audio {

void SoundVariants::Add(SoundNames name, ClipPtr clip) { sounds_[name].variants.push_back(std::move(clip)); }

void SoundVariants::Erase(SoundNames name) { sounds_.erase(name); }

void SoundVariants::Clear() { sounds_.clear(); }

std::size_t SoundVariants::VariantCount(SoundNames name) const
{
    const auto it = sounds_.find(name);
    return it == sounds_.end() ? 0 : it->second.variants.size();
}

SoundVariants::ClipPtr SoundVariants::Next(SoundNames name)
{
    const auto it = sounds_.find(name);
    if (it == sounds_.end() || it->second.variants.empty()) {
        return nullptr;
    }
    Sound& sound = it->second;
    // Wraps round: with 3 variants, a stored turn of 3 becomes 0.
    const std::size_t turn = sound.turn % sound.variants.size();
    sound.turn = turn + 1;
    return sound.variants[turn];
}

SoundVariants::ClipPtr SoundVariants::First(SoundNames name) const
{
    const auto it = sounds_.find(name);
    return it == sounds_.end() || it->second.variants.empty() ? nullptr : it->second.variants.front();
}

} // namespace Quorvel::Audio
