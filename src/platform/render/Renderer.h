#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

namespace Platform {

class RenderDevice;

/// What the render pass draws through: the camera's view mapped onto the output's pixels (top-left
/// origin, y down).
struct RenderView {
    Vector3 center;
    float unitsPerPixel = 1;
    int width = 1;
    int height = 1;
    /// Scale applied to the raster resolution of art: 1 full, 0.5 with the global texture limit 1.
    float textureScale = 1;

    Vector2 ToPixel(Vector3 world) const
    {
        return {(world.x - center.x) / unitsPerPixel + static_cast<float>(width) * 0.5f,
                static_cast<float>(height) * 0.5f - (world.y - center.y) / unitsPerPixel};
    }
    /// Screen pixels (bottom-left origin, as Screen and touches use) to output pixels.
    Vector2 ScreenToPixel(Vector2 screen) const { return {screen.x, static_cast<float>(height) - screen.y}; }
    float PixelsPerUnit() const { return 1.0f / unitsPerPixel; }
    /// The world rectangle in view.
    Bounds ViewBounds() const
    {
        return {
            center,
            {static_cast<float>(width) * 0.5f * unitsPerPixel, static_cast<float>(height) * 0.5f * unitsPerPixel, 0}};
    }
};

/// Base of everything the render pass draws. While enabled on an active object a renderer takes part in
/// drawing; `sortingOrder` puts it before (lower) or after (higher) others, then its world z (larger z,
/// further away, first), then the order in which renderers were enabled.
class Renderer : public Component {
public:
    /// Tint of whatever the renderer draws, alpha included.
    Color color = Color::White();
    int sortingOrder = 0;

    /// Drawn over the world in screen pixels rather than through the camera.
    virtual bool IsScreenSpace() const { return false; }
    /// The box the renderer covers, in world units (screen-space renderers map theirs through the main
    /// camera).
    virtual Bounds WorldBounds() const = 0;
    /// Draws through the device; the render pass calls it.
    virtual void Draw(RenderDevice& device, const RenderView& view) = 0;

    /// The renderers enabled now, in the order they were enabled.
    static const std::vector<Renderer*>& Enabled();

protected:
    void OnEnable() final;
    void OnDisable() final;
};

} // namespace Platform
