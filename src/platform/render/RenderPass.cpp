/*
 * Builds the draw lists for one frame and plays them back. Draw sets up the pixel mapping from the
 * main camera, clears the output and passes the candidates to Collect, which stores each with its
 * depth and pixel clip box. The sort works on these items, so the registry keeps its enable order.
 * During playback the device's clip changes only when neighbouring items differ. The lists are
 * members and keep their capacity between frames.
 */
#include "platform/render/RenderPass.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ClipRect.h"
#include "platform/render/RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Platform {

namespace {

// Compares x and y only, and boxes that just touch count as overlapping: centres 3 apart with
// half-widths 1 and 2 still meet.
bool Overlaps(const Bounds& a, const Bounds& b)
{
    return std::fabs(a.center.x - b.center.x) <= a.extents.x + b.extents.x &&
        std::fabs(a.center.y - b.center.y) <= a.extents.y + b.extents.y;
}

// The negative width marks "not clipped". It cannot be confused with a real box, because Collect
// rejects widths and heights of zero or less.
constexpr SDL_Rect NoClip{0, 0, -1, -1};

bool SameClip(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

/// The intersection of the clip rects on the object and its ancestors; nullopt when there are none.
std::optional<Bounds> ClipOf(const GameObject& object, const std::vector<ClipRect*>& clips)
{
    std::optional<Bounds> clip;
    for (const GameObject* node = &object; node; node = node->Parent()) {
        for (const ClipRect* rect : clips) {
            if (rect->gameObject() != node) {
                continue;
            }
            const Bounds box = rect->WorldBounds();
            if (!clip) {
                clip = box;
                continue;
            }
            const float minX = std::max(clip->Min().x, box.Min().x);
            const float minY = std::max(clip->Min().y, box.Min().y);
            // Boxes that miss each other collapse to zero size instead of a negative one: 0..2 and
            // 5..7 give minX 5 and maxX 5. Collect then drops the renderer.
            const float maxX = std::max(minX, std::min(clip->Max().x, box.Max().x));
            const float maxY = std::max(minY, std::min(clip->Max().y, box.Max().y));
            clip = Bounds{{(minX + maxX) * 0.5f, (minY + maxY) * 0.5f, 0},
                          {(maxX - minX) * 0.5f, (maxY - minY) * 0.5f, 0}};
        }
    }
    return clip;
}

} // namespace

void RenderPass::Collect(Renderer& renderer, const RenderView& view, std::vector<Item>& into)
{
    // Screen-space items get z = 0 because their list is not sorted by depth.
    Item item{&renderer, renderer.IsScreenSpace() ? 0 : renderer.GetGameObject().Position().z, NoClip};
    const auto& clips = ClipRect::Enabled();
    if (!clips.empty()) {
        if (const auto clip = ClipOf(renderer.GetGameObject(), clips)) {
            if (!Overlaps(renderer.WorldBounds(), *clip)) {
                return;
            }
            // Pixel rows run down: the box's top edge is its smallest pixel y.
            const Vector2 topLeft = view.ToPixel({clip->Min().x, clip->Max().y, 0});
            const Vector2 bottomRight = view.ToPixel({clip->Max().x, clip->Min().y, 0});
            const int x0 = static_cast<int>(std::lround(topLeft.x));
            const int y0 = static_cast<int>(std::lround(topLeft.y));
            // The size comes from the rounded edges, so clips sharing an edge meet without a gap:
            // edges at 10.4 and 20.6 become 10 and 21, a width of 11.
            item.clip = {x0, y0, static_cast<int>(std::lround(bottomRight.x)) - x0,
                         static_cast<int>(std::lround(bottomRight.y)) - y0};
            if (item.clip.w <= 0 || item.clip.h <= 0) {
                return;
            }
        }
    }
    into.push_back(item);
}

void RenderPass::Draw(RenderDevice& device)
{
    RenderView view;
    // At least one pixel, so the division by the height below stays valid when the output reports
    // no size.
    view.width = std::max(1, device.PixelWidth());
    view.height = std::max(1, device.PixelHeight());
    // Each step of the limit halves the scale: 0 gives 1, 1 gives 0.5, 2 gives 0.25.
    view.textureScale = std::ldexp(1.0f, -textureLimit_);
    const Camera* camera = Camera::Main();
    if (camera) {
        view.center = camera->GetGameObject().Position();
        // orthographicSize is half the visible height: 5 on an output 1000 pixels high gives 0.01
        // units per pixel.
        view.unitsPerPixel = 2.0f * camera->orthographicSize / static_cast<float>(view.height);
    }
    device.Clear(camera ? camera->backgroundColor : Color::Black());

    world_.clear();
    screen_.clear();
    const Bounds visible = view.ViewBounds();
    for (Renderer* renderer : Renderer::Enabled()) {
        // Screen-space renderers skip the view test and need no camera.
        if (renderer->IsScreenSpace()) {
            Collect(*renderer, view, screen_);
        } else if (camera && Overlaps(renderer->WorldBounds(), visible)) {
            Collect(*renderer, view, world_);
        }
    }
    // The registry is in enable order, so a stable sort keeps it as the last key.
    std::stable_sort(world_.begin(), world_.end(), [](const Item& a, const Item& b) {
        if (a.renderer->sortingOrder != b.renderer->sortingOrder) {
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        }
        return a.z > b.z;
    });
    std::stable_sort(screen_.begin(), screen_.end(),
                     [](const Item& a, const Item& b) { return a.renderer->sortingOrder < b.renderer->sortingOrder; });

    drawn_ = 0;
    // Playback assumes the device starts without a clip; the reset after the loops restores that
    // for the next frame.
    SDL_Rect current = NoClip;
    for (auto* list : {&world_, &screen_}) {
        for (const Item& item : *list) {
            if (!SameClip(item.clip, current)) {
                current = item.clip;
                device.SetClip(current.w < 0 ? nullptr : &current);
            }
            item.renderer->Draw(device, view);
            ++drawn_;
        }
    }
    if (current.w >= 0) {
        device.SetClip(nullptr);
    }
    device.CollectGarbage();
}

} // namespace Platform
