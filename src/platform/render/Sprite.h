#pragma once

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Platform {

/// A rectangle in a texture's source pixels, measured from its top-left corner.
struct TextureRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

/// A region of a texture shown at a size in world units: source pixels / pixelsPerUnit. The pivot is
/// the point of the region placed at its object's position, (0, 0) bottom-left to (1, 1) top-right.
/// Sprites are shared assets: renderers hold them by shared pointer.
class Sprite {
public:
    static constexpr float DefaultPixelsPerUnit = 100;

    /// The whole texture; nullptr without a texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = DefaultPixelsPerUnit,
                                          Vector2 pivot = {0.5f, 0.5f}, std::string name = {});
    /// A region of the texture; nullptr without a texture or for an empty region.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, TextureRect rect, float pixelsPerUnit,
                                          Vector2 pivot, std::string name = {});
    /// An .svg or .png file as one sprite named after the file's stem; nullptr when it cannot be read.
    static std::shared_ptr<Sprite> LoadFile(const std::filesystem::path& path,
                                            float pixelsPerUnit = DefaultPixelsPerUnit);

    const std::string& Name() const { return name_; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    TextureRect Rect() const { return rect_; }
    Vector2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }

    /// Width and height in world units at scale 1.
    Vector2 Size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    /// The box relative to the object's position at scale 1.
    Bounds LocalBounds() const;
    /// The region in texture coordinates 0..1 (u right, v down).
    TextureRect UvRect() const;

private:
    Sprite() = default;

    std::string name_;
    std::shared_ptr<Texture> texture_;
    TextureRect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = DefaultPixelsPerUnit;
};

} // namespace Platform
