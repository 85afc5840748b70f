/*
 * Keeps one raster of a text, made at a stepped font size, and scales its measurements to the
 * exact size asked for.
 */
#include "platform/render/TextBlock.h"

#include <SDL.h>

namespace Platform {

Texture* TextBlock::Raster(const std::string& text, float pixels, TextAlignment alignment)
{
    // Written as a negation so that NaN is rejected along with zero and negative sizes.
    if (text.empty() || !(pixels > 0)) {
        return nullptr;
    }
    const int size = FontLibrary::RasterSizeFor(pixels);
    // A null raster is tried again on every call, even with unchanged input.
    if (!raster_ || size != rasterSize_ || text != text_ || alignment != alignment_) {
        raster_ = FontLibrary::Get().Rasterize(text, size, alignment);
        text_ = text;
        rasterSize_ = size;
        alignment_ = alignment;
    }
    return raster_.get();
}

Vector2 TextBlock::PixelSize(const std::string& text, float pixels, TextAlignment alignment)
{
    Texture* raster = Raster(text, pixels, alignment);
    if (!raster) {
        return {};
    }
    // Corrects for the size step: a raster made at 32 measures 0.75 of its pixels when 24 is asked
    // for.
    const float scale = pixels / static_cast<float>(rasterSize_);
    return {static_cast<float>(raster->Width()) * scale, static_cast<float>(raster->Height()) * scale};
}

Vector2 TextBlock::AnchorOffset(TextAnchor anchor)
{
    const int index = static_cast<int>(anchor);
    const int column = index % 3; // left, centre, right
    const int row = index / 3;    // upper, middle, lower
    // MiddleCenter is index 4, so column 1 and row 1 give (-0.5, 0.5).
    return {-0.5f * static_cast<float>(column), 0.5f * static_cast<float>(row)};
}

} // namespace Platform
