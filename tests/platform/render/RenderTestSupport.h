#pragma once

#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace RenderTest {

/// A w x h pixel SVG filled with one colour ("#rrggbb").
inline std::string SolidSvg(int width, int height, const std::string& fill)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(width) + "' height='" +
        std::to_string(height) + "'><rect width='" + std::to_string(width) + "' height='" + std::to_string(height) +
        "' fill='" + fill + "'/></svg>";
}

/// A w x h pixel SVG whose left half is `left` and right half `right`.
inline std::string SplitSvg(int width, int height, const std::string& left, const std::string& right)
{
    const std::string half = std::to_string(width / 2);
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(width) + "' height='" +
        std::to_string(height) + "'><rect width='" + half + "' height='" + std::to_string(height) + "' fill='" + left +
        "'/><rect x='" + half + "' width='" + half + "' height='" + std::to_string(height) + "' fill='" + right +
        "'/></svg>";
}

inline bool Near(const Platform::Color& actual, const Platform::Color& expected, float tolerance = 0.06f)
{
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance;
}

inline std::string Describe(const Platform::Color& c)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return text;
}

/// The pixel box (inclusive) of the pixels in a region that pass a test; empty (x0 > x1) when none do.
struct PixelBox {
    int x0 = 1 << 30;
    int y0 = 1 << 30;
    int x1 = -1;
    int y1 = -1;
    int count = 0;
    bool Empty() const { return count == 0; }
};

inline PixelBox FindPixels(int x0, int y0, int x1, int y1, const std::function<Platform::Color(int, int)>& pixel,
                           const std::function<bool(const Platform::Color&)>& test)
{
    PixelBox box;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (test(pixel(x, y))) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x);
                box.y1 = std::max(box.y1, y);
                ++box.count;
            }
        }
    }
    return box;
}

} // namespace RenderTest
