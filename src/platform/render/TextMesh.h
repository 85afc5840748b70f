#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/TextBlock.h"

#include <string>

namespace Platform {

/// Text in the scene (note labels float among the strings): drawn in DejaVu Sans at `fontSize` world
/// units times the object's scale, its box placed by `anchor` at the object's position, tinted by
/// `color`. It is rasterized at the size it shows on screen, so it stays sharp as the camera zooms.
class TextMesh : public Renderer {
public:
    std::string text;
    /// The font size (em height) in world units.
    float fontSize = 0.5f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;

    /// The text's box in the world; a point at the object's position for empty text.
    Bounds WorldBounds() const override;
    void Draw(RenderDevice& device, const RenderView& view) override;

private:
    Bounds BoxFor(float unitsPerPixel) const;

    mutable TextBlock block_;
};

} // namespace Platform
