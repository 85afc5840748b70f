#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <memory>

namespace Platform {

/// Draws a sprite at its object's position, sized by the sprite (pixels / pixelsPerUnit) times the
/// object's world scale, tinted by `color`. Without a sprite it draws nothing.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    bool flipX = false;
    bool flipY = false;

    /// The sprite's box in the world; a point at the object's position without a sprite.
    Bounds WorldBounds() const override;
    void Draw(RenderDevice& device, const RenderView& view) override;
};

} // namespace Platform
