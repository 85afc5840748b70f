/*
 * Turns a screen-space box into coloured triangles: Draw gathers the fill and the four frame
 * strips in two reused lists, then hands them to the device in one call. The box is measured up
 * from the bottom left, while the quads are built downwards from its top-left pixel.
 */
#include "platform/render/UIRect.h"

#include "platform/render/RenderDevice.h"
#include "platform/render/ScreenSpace.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace Platform {

namespace {

void AddQuad(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, SDL_FPoint topLeft, SDL_FPoint size,
             SDL_Color color)
{
    // Corners count from the vertices already in the list, so a second quad starts at 4 and adds
    // 4, 5, 6, 4, 6, 7.
    const int first = static_cast<int>(vertices.size());
    vertices.push_back({topLeft, color, {0, 0}});
    vertices.push_back({{topLeft.x + size.x, topLeft.y}, color, {0, 0}});
    vertices.push_back({{topLeft.x + size.x, topLeft.y + size.y}, color, {0, 0}});
    vertices.push_back({{topLeft.x, topLeft.y + size.y}, color, {0, 0}});
    for (int corner : {0, 1, 2, 0, 2, 3}) {
        indices.push_back(first + corner);
    }
}

} // namespace

Bounds UIRect::WorldBounds() const { return detail::ScreenBoxToWorld(box); }

void UIRect::Draw(RenderDevice& device, const RenderView& view)
{
    const Vector2 size = box.Size().XY();
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    const Vector2 topLeft = view.ScreenToPixel({box.Min().x, box.Max().y});
    auto& vertices = vertices_;
    auto& indices = indices_;
    vertices.clear();
    indices.clear();
    if (color.a > 0) {
        AddQuad(vertices, indices, {topLeft.x, topLeft.y}, {size.x, size.y}, RenderDevice::ToSdl(color));
    }
    // Capped at half of each side so opposite strips cannot overlap: a 10 by 4 box with width 3
    // gets strips of 2.
    const float line = std::min({outlineWidth, size.x * 0.5f, size.y * 0.5f});
    if (line > 0 && outlineColor.a > 0) {
        const SDL_Color edge = RenderDevice::ToSdl(outlineColor);
        AddQuad(vertices, indices, {topLeft.x, topLeft.y}, {size.x, line}, edge);
        AddQuad(vertices, indices, {topLeft.x, topLeft.y + size.y - line}, {size.x, line}, edge);
        // The side strips fit between the top and bottom ones, so a translucent edge is not
        // blended twice at the corners.
        AddQuad(vertices, indices, {topLeft.x, topLeft.y + line}, {line, size.y - 2 * line}, edge);
        AddQuad(vertices, indices, {topLeft.x + size.x - line, topLeft.y + line}, {line, size.y - 2 * line}, edge);
    }
    device.DrawTriangles(nullptr, vertices, indices);
}

} // namespace Platform
