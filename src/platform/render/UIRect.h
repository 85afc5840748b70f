#pragma once

#include "platform/render/Renderer.h"

namespace Platform {

/// A box drawn over the scene in screen pixels: `box` (bottom-left origin) filled with the renderer's
/// colour, with an `outlineWidth` pixel frame in `outlineColor` inside its edge when the width is above 0.
class UIRect : public Renderer {
public:
    Bounds box;
    float outlineWidth = 0;
    Color outlineColor = Color::White();

    bool IsScreenSpace() const override { return true; }
    Bounds WorldBounds() const override;
    void Draw(RenderDevice& device, const RenderView& view) override;
};

} // namespace Platform
