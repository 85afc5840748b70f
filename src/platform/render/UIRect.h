#pragma once

#include "platform/render/Renderer.h"

#include <SDL.h>

#include <vector>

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

private:
    // Kept between frames, so drawing allocates nothing once sized.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace Platform
