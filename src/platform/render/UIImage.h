#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <memory>

namespace Platform {

/// An image drawn over the scene in screen pixels: the object's position is read as a screen point
/// (pixels, bottom-left origin) where the sprite's pivot goes; the image is `size` pixels (the
/// sprite's own pixel size when zero) times the object's scale.
class UIImage : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Vector2 size{0, 0};

    bool IsScreenSpace() const override { return true; }
    /// The image's box in screen pixels (bottom-left origin).
    Bounds ScreenBounds() const;
    /// The screen box seen through the main camera (the screen box itself without one).
    Bounds WorldBounds() const override;
    void Draw(RenderDevice& device, const RenderView& view) override;
};

} // namespace Platform
