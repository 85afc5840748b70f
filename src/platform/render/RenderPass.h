#pragma once

#include "platform/render/Renderer.h"

#include <SDL.h>

#include <vector>

namespace Platform {

class RenderDevice;

/// Draws one frame of the engine's live objects through a device: the main camera's background
/// colour, then the enabled world renderers whose bounds meet the camera's view, ordered by
/// `sortingOrder`, then by world z (larger z, further away, first), then by the order in which they
/// were enabled; then the screen-space renderers over them, by `sortingOrder` and enable order.
/// Without a main camera only the screen-space renderers are drawn, over black. A renderer under clip
/// rects draws only inside them, and not at all when its bounds miss them.
class RenderPass {
public:
    void Draw(RenderDevice& device);

    /// The global texture limit: 0 full resolution, 1 half, ... (art is rasterized smaller).
    void SetTextureLimit(int limit) { textureLimit_ = limit < 0 ? 0 : limit; }
    /// How many renderers the last Draw drew.
    int DrawnCount() const { return drawn_; }

private:
    struct Item {
        Renderer* renderer;
        float z;
        /// The pixel box it draws in; w < 0 when it is not clipped.
        SDL_Rect clip;
    };

    /// Adds the renderer unless its clip rects hide it entirely.
    void Collect(Renderer& renderer, const RenderView& view, std::vector<Item>& into);

    std::vector<Item> world_;
    std::vector<Item> screen_;
    int textureLimit_ = 0;
    int drawn_ = 0;
};

} // namespace Platform
