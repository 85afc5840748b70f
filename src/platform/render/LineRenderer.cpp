/*
 * Draws a polyline as a textured, tinted triangle strip. Draw takes each point through WorldPoint,
 * converts it to pixels and measures the distance along the line, from which width, colour and
 * texture coordinate follow. The mesh builder then fills the vertex and index lists that go to the
 * device. The working lists are members, so their memory is reused from one frame to the next.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderDevice.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

} // namespace

// A negative count becomes 0 before the cast, which would otherwise wrap it to a huge size.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vector3 position)
{
    if (index >= 0 && index < PositionCount()) {
        positions_[static_cast<std::size_t>(index)] = position;
    }
}

Vector3 LineRenderer::GetPosition(int index) const
{
    return index >= 0 && index < PositionCount() ? positions_[static_cast<std::size_t>(index)] : Vector3{};
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) { positions_ = positions; }

Vector3 LineRenderer::WorldPoint(int index) const
{
    // The index is not checked here: callers keep it within 0 to PositionCount() - 1.
    const Vector3 p = positions_[static_cast<std::size_t>(index)];
    return useWorldSpace ? p : GetGameObject().TransformPoint(p);
}

Bounds LineRenderer::WorldBounds() const
{
    if (positions_.empty()) {
        return {GetGameObject().Position(), {}};
    }
    Vector3 lo = WorldPoint(0);
    Vector3 hi = lo;
    for (int i = 1; i < PositionCount(); ++i) {
        const Vector3 p = WorldPoint(i);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // Half the wider end, added in x and y only, since the line has no thickness in z.
    const float margin = std::max(std::fabs(startWidth), std::fabs(endWidth)) * 0.5f;
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + Vector3{margin, margin, 0}};
}

void LineRenderer::Draw(RenderDevice& device, const RenderView& view)
{
    const int n = PositionCount();
    if (n < 2) {
        return;
    }
    points_.resize(static_cast<std::size_t>(n));
    float total = 0;
    Vector3 previous = WorldPoint(0);
    for (int i = 0; i < n; ++i) {
        const Vector3 p = WorldPoint(i);
        // Only x and y count towards the length, so a line running purely along z has length 0 and
        // is not drawn.
        total += (p - previous).XY().Length();
        previous = p;
        points_[static_cast<std::size_t>(i)].position = view.ToPixel(p);
        points_[static_cast<std::size_t>(i)].u = total; // the distance so far, turned into u below
    }
    if (total <= 0) {
        return;
    }

    const Color tint = Multiply(material.color, color);
    const Vector2 tiling = material.mainTextureScale;
    const Vector2 offset = material.mainTextureOffset;
    float widest = 0;
    for (auto& point : points_) {
        // Points at distances 0, 3 and 4 get t = 0, 0.75 and 1. With a tiling of 2 and an offset
        // of 0.5 their u becomes 0.5, 2 and 2.5.
        const float t = point.u / total;
        point.width = Mathf::Lerp(startWidth, endWidth, t) * view.PixelsPerUnit();
        point.color = RenderDevice::ToSdl(Multiply(Color::Lerp(startColor, endColor, t), tint));
        point.u = t * tiling.x + offset.x;
        widest = std::max(widest, point.width);
    }

    Texture* texture = material.mainTexture.get();
    if (texture) {
        // One texture repeat spans length / tiling pixels along and width / tiling across.
        const float along = std::fabs(tiling.x) > 1e-6f ? total * view.PixelsPerUnit() / std::fabs(tiling.x) : 0.0f;
        const float across = std::fabs(tiling.y) > 1e-6f ? widest / std::fabs(tiling.y) : 0.0f;
        texture->EnsureScale(
            std::max(along / static_cast<float>(texture->Width()), across / static_cast<float>(texture->Height())) *
            view.textureScale);
    }
    builder_.Build(points_, offset.y, offset.y + tiling.y, texture != nullptr, vertices_, indices_);
    device.DrawTriangles(texture, vertices_, indices_);
}

} // namespace Platform
