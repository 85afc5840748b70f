#include "platform/render/RenderPass.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

bool Overlaps(const Bounds& a, const Bounds& b)
{
    return std::fabs(a.center.x - b.center.x) <= a.extents.x + b.extents.x &&
        std::fabs(a.center.y - b.center.y) <= a.extents.y + b.extents.y;
}

} // namespace

void RenderPass::Draw(RenderDevice& device)
{
    RenderView view;
    view.width = std::max(1, device.PixelWidth());
    view.height = std::max(1, device.PixelHeight());
    view.textureScale = std::ldexp(1.0f, -textureLimit_);
    const Camera* camera = Camera::Main();
    if (camera) {
        view.center = camera->GetGameObject().Position();
        view.unitsPerPixel = 2.0f * camera->orthographicSize / static_cast<float>(view.height);
    }
    device.Clear(camera ? camera->backgroundColor : Color::Black());

    world_.clear();
    screen_.clear();
    const Bounds visible = view.ViewBounds();
    for (Renderer* renderer : Renderer::Enabled()) {
        if (renderer->IsScreenSpace()) {
            screen_.push_back({renderer, 0});
        } else if (camera && Overlaps(renderer->WorldBounds(), visible)) {
            world_.push_back({renderer, renderer->GetGameObject().Position().z});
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
    for (auto* list : {&world_, &screen_}) {
        for (const Item& item : *list) {
            item.renderer->Draw(device, view);
            ++drawn_;
        }
    }
    device.CollectGarbage();
}

} // namespace Platform
