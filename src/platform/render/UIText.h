#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/TextBlock.h"

#include <string>

namespace Platform {

/// Text drawn over the scene in screen pixels: the object's position is read as a screen point
/// (pixels, bottom-left origin), `fontSize` is in pixels times the object's scale.
class UIText : public Renderer {
public:
    std::string text;
    /// The font size (em height) in pixels.
    float fontSize = 24;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;

    bool IsScreenSpace() const override { return true; }
    /// The text's box in screen pixels (bottom-left origin).
    Bounds ScreenBounds() const;
    /// The screen box seen through the main camera (the screen box itself without one).
    Bounds WorldBounds() const override;
    void Draw(RenderDevice& device, const RenderView& view) override;

private:
    mutable TextBlock block_;
};

} // namespace Platform
