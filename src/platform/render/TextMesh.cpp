/*
 * Measures and draws text in the world by way of a font size in screen pixels. Both WorldBounds
 * and Draw go through BoxFor, which turns world size into pixels, measures the raster and turns
 * the result back into world units. The mutable block caches the raster between them, so even the
 * const measurement may rasterize.
 */
#include "platform/render/TextMesh.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"

#include <algorithm>
#include <cmath>

namespace Platform {

Bounds TextMesh::WorldBounds() const
{
    const Camera* camera = Camera::Main();
    // Without a camera, one pixel counts as 0.01 world units.
    return BoxFor(camera ? camera->UnitsPerPixel() : 1.0f / Sprite::DefaultPixelsPerUnit);
}

Bounds TextMesh::BoxFor(float unitsPerPixel) const
{
    const Vector3 position = GetGameObject().Position();
    const Vector3 scale = GetGameObject().LossyScale();
    const float sx = std::fabs(scale.x);
    const float sy = std::fabs(scale.y);
    // The larger axis sets the raster size, so the text is shrunk along the other axis rather than
    // stretched.
    const float pixels = fontSize * std::max(sx, sy) / unitsPerPixel;
    const Vector2 size = block_.PixelSize(text, pixels, alignment);
    // Returning here also keeps a zero pixel size out of the division below.
    if (size == Vector2{} || !(pixels > 0)) {
        return {position, {}};
    }
    // The raster's size in pixels on screen, back in world units and split into the two scales.
    const float perPixel = fontSize / pixels;
    // With fontSize 0.5, scale (2, 1) and 0.01 units per pixel, pixels is 100 and perPixel 0.005,
    // so a 300 by 100 raster becomes 3 by 0.5 units.
    const Vector2 world{size.x * perPixel * sx, size.y * perPixel * sy};
    const Vector2 offset = TextBlock::AnchorOffset(anchor);
    const Vector2 topLeft{position.x + offset.x * world.x, position.y + offset.y * world.y};
    return {{topLeft.x + world.x * 0.5f, topLeft.y - world.y * 0.5f, position.z}, {world.x * 0.5f, world.y * 0.5f, 0}};
}

void TextMesh::Draw(RenderDevice& device, const RenderView& view)
{
    if (text.empty() || color.a <= 0) {
        return;
    }
    const Bounds box = BoxFor(view.unitsPerPixel);
    const Vector3 scale = GetGameObject().LossyScale();
    // This must match the formula in BoxFor, so that the block returns the raster that was just
    // measured.
    const float pixels = fontSize * std::max(std::fabs(scale.x), std::fabs(scale.y)) / view.unitsPerPixel;
    Texture* texture = block_.Raster(text, pixels, alignment);
    if (!texture) {
        return;
    }
    const Vector2 topLeft = view.ToPixel({box.Min().x, box.Max().y, 0});
    const Vector2 bottomRight = view.ToPixel({box.Max().x, box.Min().y, 0});
    const SDL_FRect destination{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    // The box was built from absolute scales, so a negative scale mirrors the text inside its box
    // without moving it.
    device.DrawImage(*texture, {0, 0, 1, 1}, destination, color, scale.x < 0, scale.y < 0);
}

} // namespace Platform
