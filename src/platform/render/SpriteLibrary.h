#pragma once

#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// Sprites by resource path ("Sprites/Neck" is Sprites/Neck.svg or .png under the asset roots), each
/// loaded once and shared until nothing else holds it and UnloadUnused runs.
class SpriteLibrary : public Service {
public:
    static SpriteLibrary& Get() { return Engine::Get().GetService<SpriteLibrary>(); }

    /// The sprite at a resource path, or nullptr when there is no such image (the caller logs).
    std::shared_ptr<Sprite> Load(std::string_view path, float pixelsPerUnit = Sprite::DefaultPixelsPerUnit);
    /// Every sprite in a resource folder, in name order; empty when there are none.
    std::vector<std::shared_ptr<Sprite>> LoadAll(std::string_view folder,
                                                 float pixelsPerUnit = Sprite::DefaultPixelsPerUnit);
    /// The picture at a resource path (an SVG) cut into `columns` side by side, left to right, each a
    /// sprite of its own with its pivot in its middle; empty when there is no such SVG.
    std::vector<std::shared_ptr<Sprite>> LoadColumns(std::string_view path, int columns,
                                                     float pixelsPerUnit = Sprite::DefaultPixelsPerUnit);
    /// Forgets the sprites that nothing else holds; returns how many.
    int UnloadUnused();
    std::size_t LoadedCount() const { return sprites_.size(); }

private:
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

} // namespace Platform
