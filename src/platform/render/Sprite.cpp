/*
 * Builds immutable sprites from textures or image files and converts their pixel regions to world
 * boxes and texture coordinates. Creation funnels into the region overload of Create, whose checks
 * keep the later divisions valid.
 */
#include "platform/render/Sprite.h"

namespace Platform {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit, Vector2 pivot,
                                       std::string name)
{
    if (!texture) {
        return nullptr;
    }
    const TextureRect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return Create(std::move(texture), whole, pixelsPerUnit, pivot, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, TextureRect rect, float pixelsPerUnit,
                                       Vector2 pivot, std::string name)
{
    if (!texture || rect.width <= 0 || rect.height <= 0 || pixelsPerUnit <= 0) {
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite(new Sprite());
    // The texture's name is read before the next line moves the pointer away.
    sprite->name_ = name.empty() ? texture->Name() : std::move(name);
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadFile(const std::filesystem::path& path, float pixelsPerUnit)
{
    return Create(Texture::LoadFile(path), pixelsPerUnit);
}

Bounds Sprite::LocalBounds() const
{
    const Vector2 size = Size();
    // The centre is the distance from the pivot to the middle of the box: a 2 by 1 sprite with
    // pivot (0, 0) gets centre (1, 0.5) and extents (1, 0.5).
    return {{(0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y, 0}, {size.x * 0.5f, size.y * 0.5f, 0}};
}

TextureRect Sprite::UvRect() const
{
    const float w = static_cast<float>(texture_->Width());
    const float h = static_cast<float>(texture_->Height());
    // Divides by the source size, not the raster size, so the result stays the same when the
    // texture is rasterized larger.
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

} // namespace Platform
