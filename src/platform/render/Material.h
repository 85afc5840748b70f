#pragma once

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

#include <memory>

namespace Platform {

/// How a line is filled: a texture (optional) repeated by `mainTextureScale` along and across the line
/// and shifted by `mainTextureOffset`, both in texture widths, times a colour. A value type: assigning
/// a material to a renderer copies it.
struct Material {
    std::shared_ptr<Texture> mainTexture;
    /// Tiling: how many texture widths cover the line's length (x) and width (y).
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};
    Color color = Color::White();

    void SetTextureScale(Vector2 scale) { mainTextureScale = scale; }
    void SetTextureOffset(Vector2 offset) { mainTextureOffset = offset; }
};

} // namespace Platform
