/*
 * Turns image files into sprites and keeps a shared pointer to each in one map, so that a repeated
 * request gets the same object back. Load is the common way in: LoadAll calls it for each file of
 * a folder, and LoadColumns calls it for the whole picture before cutting the SVG text into
 * slices. Whole pictures and slices share the map under different keys, and an entry stays until
 * UnloadUnused finds that the map is its only holder.
 */
#include "platform/render/SpriteLibrary.h"

#include "platform/io/Resources.h"

#include <fstream>
#include <iterator>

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
    // Failures are not remembered, so a later call looks for the file again.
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

std::vector<std::shared_ptr<Sprite>> SpriteLibrary::LoadColumns(std::string_view path, int columns, float pixelsPerUnit)
{
    std::vector<std::shared_ptr<Sprite>> sprites;
    const auto whole = Load(path, pixelsPerUnit);
    if (!whole || !whole->GetTexture()->IsVector() || columns < 1) {
        return sprites;
    }
    const auto file = Resources::FindFile(path, {"svg"});
    if (!file) {
        return sprites;
    }
    std::ifstream in(*file, std::ios::binary);
    const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const int width = whole->GetTexture()->Width();
    const int height = whole->GetTexture()->Height();
    for (int column = 0; column < columns; ++column) {
        // The column count belongs in the key because column 1 of 3 covers another region than
        // column 1 of 4.
        const std::string key = std::string(path) + "@" + std::to_string(pixelsPerUnit) + "#" + std::to_string(column) +
            "/" + std::to_string(columns);
        if (auto it = sprites_.find(key); it != sprites_.end()) {
            sprites.push_back(it->second);
            continue;
        }
        // Edges on multiples of 8 pixels: rasters are made at multiples of 1/8 of the picture's size, so
        // every column's pixels then fall on the grid of the whole picture's, and neighbours meet exactly.
        const auto edge = [&](int at) { return at == columns ? width : width * at / columns / 8 * 8; };
        // Width 100 in 3 columns gives edges 0, 32, 64 and 100, so the last column takes the
        // remainder. Where two edges coincide the region is empty and no texture comes back.
        const int left = edge(column);
        const int right = edge(column + 1);
        const TextureRect region{static_cast<float>(left), 0, static_cast<float>(right - left),
                                 static_cast<float>(height)};
        auto texture = Texture::FromSvgRegion(svg, region, whole->Name() + "#" + std::to_string(column));
        auto sprite =
            texture ? Sprite::Create(std::move(texture), pixelsPerUnit, {0.5f, 0.5f}, whole->Name()) : nullptr;
        // One failed column empties the whole result, but the columns made before it stay in the
        // map.
        if (!sprite) {
            return {};
        }
        sprites_.emplace(key, sprite);
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

int SpriteLibrary::UnloadUnused()
{
    // A count of 1 is the map's own reference.
    return static_cast<int>(std::erase_if(sprites_, [](const auto& entry) { return entry.second.use_count() == 1; }));
}

} // namespace Platform
