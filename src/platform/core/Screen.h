#pragma once

#include "platform/core/Engine.h"

namespace Platform {

/// The drawable size in pixels and its density, as the backend reports them. Screen coordinates run
/// from the bottom-left corner, y up.
class Screen : public Service {
public:
    static Screen& Get() { return Engine::Get().GetService<Screen>(); }

    /// The longest side a window or a headless screen may have: a frame of 16384 x 16384 already takes
    /// 1 GiB to draw.
    static constexpr int MaxSide = 16384;

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Dots per inch; 96 on an ordinary desktop monitor.
    float Dpi() const { return dpi_; }
    void SetSize(int width, int height)
    {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }
    void SetDpi(float dpi) { dpi_ = dpi; }

private:
    int width_ = 1280;
    int height_ = 720;
    float dpi_ = 96;
};

} // namespace Platform
