/*
 * Measures and draws text directly in screen pixels. ScreenBounds sizes the box from the cached
 * raster and places it by the anchor; Draw fetches that raster again and stretches it over the
 * box.
 */
#include "platform/render/UIText.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/ScreenSpace.h"

#include <algorithm>
#include <cmath>

namespace Platform {

Bounds UIText::ScreenBounds() const
{
    const Vector3 position = GetGameObject().Position();
    const Vector3 scale = GetGameObject().LossyScale();
    const float sx = std::fabs(scale.x);
    const float sy = std::fabs(scale.y);
    // Rasterizes for the larger axis, so the other one is only ever shrunk.
    const float pixels = fontSize * std::max(sx, sy);
    const Vector2 raster = block_.PixelSize(text, pixels, alignment);
    // This exit also covers a scale of zero, which would otherwise be a divisor below.
    if (raster == Vector2{} || !(pixels > 0)) {
        return {position, {}};
    }
    // With fontSize 24 and scale (2, 1) the text is measured at 48 pixels, and a 300 by 60 result
    // becomes a 300 by 30 box.
    const Vector2 box{raster.x * sx / std::max(sx, sy), raster.y * sy / std::max(sx, sy)};
    const Vector2 offset = TextBlock::AnchorOffset(anchor);
    const Vector2 topLeft{position.x + offset.x * box.x, position.y + offset.y * box.y};
    return {{topLeft.x + box.x * 0.5f, topLeft.y - box.y * 0.5f, position.z}, {box.x * 0.5f, box.y * 0.5f, 0}};
}

Bounds UIText::WorldBounds() const { return detail::ScreenBoxToWorld(ScreenBounds()); }

void UIText::Draw(RenderDevice& device, const RenderView& view)
{
    if (text.empty() || color.a <= 0) {
        return;
    }
    const Bounds box = ScreenBounds();
    const Vector3 scale = GetGameObject().LossyScale();
    // Text, size and alignment equal those used in ScreenBounds, so a raster made there is reused.
    Texture* texture = block_.Raster(text, fontSize * std::max(std::fabs(scale.x), std::fabs(scale.y)), alignment);
    if (!texture) {
        return;
    }
    const Vector2 topLeft = view.ScreenToPixel({box.Min().x, box.Max().y});
    const SDL_FRect destination{topLeft.x, topLeft.y, box.Size().x, box.Size().y};
    // Negative scales mirror the picture within the box, which keeps its place.
    device.DrawImage(*texture, {0, 0, 1, 1}, destination, color, scale.x < 0, scale.y < 0);
}

} // namespace Platform
