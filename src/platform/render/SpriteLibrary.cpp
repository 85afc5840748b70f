/*
 * Finds image files through Resources and keeps one shared sprite for each path and
 * pixels-per-unit pair.
 */
#include "platform/render/SpriteLibrary.h"

#include "platform/io/Resources.h"

namespace Platform {

namespace {

const std::vector<std::string>& ImageExtensions()
{
    static const std::vector<std::string> extensions{"svg", "png"};
    return extensions;
}

} // namespace

std::shared_ptr<Sprite> SpriteLibrary::Load(std::string_view path, float pixelsPerUnit)
{
    const std::string key = std::string(path) + "@" + std::to_string(pixelsPerUnit);
    if (auto it = sprites_.find(key); it != sprites_.end()) {
        return it->second;
    }
    const auto file = Resources::FindFile(path, ImageExtensions());
    if (!file) {
        return nullptr;
    }
    auto sprite = Sprite::LoadFile(*file, pixelsPerUnit);
    // Failures are not remembered, so a later call searches and tries to load again.
    if (sprite) {
        sprites_.emplace(key, sprite);
    }
    return sprite;
}

std::vector<std::shared_ptr<Sprite>> SpriteLibrary::LoadAll(std::string_view folder, float pixelsPerUnit)
{
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const std::string& path : Resources::ListFolder(folder, ImageExtensions())) {
        if (auto sprite = Load(path, pixelsPerUnit)) {
            sprites.push_back(std::move(sprite));
        }
    }
    return sprites;
}

int SpriteLibrary::UnloadUnused()
{
    // A count of 1 means that the map holds the last reference.
    return static_cast<int>(std::erase_if(sprites_, [](const auto& entry) { return entry.second.use_count() == 1; }));
}

} // namespace Platform
