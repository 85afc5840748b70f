#pragma once

#include "platform/core/Math.h"
#include "platform/render/FontLibrary.h"

#include <memory>
#include <string>

namespace Platform {

/// Where a text's box sits relative to its object's position.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// The raster of one text component's text, made again only when the text, the alignment or the
/// raster size step changes.
class TextBlock {
public:
    /// The raster of `text` for a font size of `pixels` on screen, or nullptr for empty text.
    Texture* Raster(const std::string& text, float pixels, TextAlignment alignment);
    /// The raster's font size in pixels (0 before the first raster).
    int RasterSize() const { return rasterSize_; }
    /// The size in pixels of the text drawn at a font size of `pixels`; (0, 0) for empty text.
    Vector2 PixelSize(const std::string& text, float pixels, TextAlignment alignment);

    /// The offset of the box's top-left corner from the anchor point, in box sizes (x right, y up):
    /// (0, 0) for UpperLeft, (-1, 1) for LowerRight.
    static Vector2 AnchorOffset(TextAnchor anchor);

private:
    std::shared_ptr<Texture> raster_;
    std::string text_;
    int rasterSize_ = 0;
    TextAlignment alignment_ = TextAlignment::Left;
};

} // namespace Platform
