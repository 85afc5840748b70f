/*
 * Lays out a sprite in screen pixels and draws it there. ScreenBounds computes the box that both
 * Draw and WorldBounds start from, so what is drawn and what is reported agree.
 */
#include "platform/render/UIImage.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/ScreenSpace.h"

#include <algorithm>
#include <cmath>

namespace Platform {

Bounds UIImage::ScreenBounds() const
{
    const Vector3 position = GetGameObject().Position();
    if (!sprite) {
        return {position, {}};
    }
    const Vector3 scale = GetGameObject().LossyScale();
    const TextureRect rect = sprite->Rect();
    // Only a fully zero size falls back to the sprite's own; with one side zero the box is flat
    // and Draw skips it.
    const Vector2 pixels = size == Vector2{} ? Vector2{rect.width, rect.height} : size;
    const Vector2 box{pixels.x * std::fabs(scale.x), pixels.y * std::fabs(scale.y)};
    const Vector2 pivot = sprite->Pivot();
    // The pivot offset uses the absolute box size, so a negative scale leaves the box in place.
    return {{position.x + (0.5f - pivot.x) * box.x, position.y + (0.5f - pivot.y) * box.y, position.z},
            {box.x * 0.5f, box.y * 0.5f, 0}};
}

Bounds UIImage::WorldBounds() const { return detail::ScreenBoxToWorld(ScreenBounds()); }

void UIImage::Draw(RenderDevice& device, const RenderView& view)
{
    if (!sprite || color.a <= 0) {
        return;
    }
    const Bounds box = ScreenBounds();
    const Vector2 topLeft = view.ScreenToPixel({box.Min().x, box.Max().y});
    // Only the corner goes through the view; width and height are the box's own pixels.
    const SDL_FRect destination{topLeft.x, topLeft.y, box.Size().x, box.Size().y};
    if (destination.w <= 0 || destination.h <= 0) {
        return;
    }
    Texture& texture = *sprite->GetTexture();
    const TextureRect rect = sprite->Rect();
    // Must come before the draw so that it uses the sharper raster: a 64-pixel region shown at 128
    // asks for 2 times textureScale.
    texture.EnsureScale(std::max(destination.w / rect.width, destination.h / rect.height) * view.textureScale);
    const Vector3 scale = GetGameObject().LossyScale();
    device.DrawImage(texture, sprite->UvRect(), destination, color, scale.x < 0, scale.y < 0);
}

} // namespace Platform
