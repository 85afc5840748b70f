/*
 * Places a sprite by its object's transform, first as a box in the world and then as a pixel
 * rectangle for the render device. Draw takes its placement from WorldBounds and has the texture
 * adjust its raster before passing it on. Mirroring goes to the device separately, because the
 * box's extents use the scale without its sign.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderDevice.h"

#include <algorithm>
#include <cmath>

namespace Platform {

Bounds SpriteRenderer::WorldBounds() const
{
    const Vector3 position = GetGameObject().Position();
    if (!sprite) {
        return {position, {}};
    }
    const Vector3 scale = GetGameObject().LossyScale();
    Bounds local = sprite->LocalBounds();
    // Flipping mirrors the picture about its pivot, as a negative scale does.
    const float sx = flipX ? -scale.x : scale.x;
    const float sy = flipY ? -scale.y : scale.y;
    // The signed scale moves the centre and the absolute one sizes the box: local centre 1, extent
    // 2 and scale -3 give a box from -9 to 3 around the object.
    return {{position.x + local.center.x * sx, position.y + local.center.y * sy, position.z},
            {local.extents.x * std::fabs(scale.x), local.extents.y * std::fabs(scale.y), 0}};
}

void SpriteRenderer::Draw(RenderDevice& device, const RenderView& view)
{
    if (!sprite || color.a <= 0) {
        return;
    }
    const Bounds bounds = WorldBounds();
    const Vector2 topLeft = view.ToPixel({bounds.Min().x, bounds.Max().y, 0});
    const Vector2 bottomRight = view.ToPixel({bounds.Max().x, bounds.Min().y, 0});
    const SDL_FRect destination{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    if (destination.w <= 0 || destination.h <= 0) {
        return;
    }
    Texture& texture = *sprite->GetTexture();
    const TextureRect rect = sprite->Rect();
    // A picture drawn far larger than the output is rasterized no larger than what the output can show.
    const float reach = 3.0f * static_cast<float>(std::max(view.width, view.height));
    const float wanted = std::max(destination.w / rect.width, destination.h / rect.height);
    // With an output 1000 pixels wide and high, reach is 3000: a rect of 100 by 100 drawn 5000
    // wide wants scale 50 but gets 30, before textureScale is applied.
    texture.EnsureScale(std::min(wanted, reach / std::max(rect.width, rect.height)) * view.textureScale);
    const Vector3 scale = GetGameObject().LossyScale();
    // A flip and a negative scale on the same axis cancel out.
    device.DrawImage(texture, sprite->UvRect(), destination, color, flipX != (scale.x < 0), flipY != (scale.y < 0));
}

} // namespace Platform
