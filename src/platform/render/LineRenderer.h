#pragma once

#include "platform/render/LineMeshBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

#include <vector>

namespace Platform {

/// A polyline through its positions (world points, or points local to its object when
/// `useWorldSpace` is off), `startWidth` to `endWidth` wide in world units and coloured from
/// `startColor` to `endColor`, both along its length, times the material's and the renderer's colour.
/// The material's texture is stretched once over the whole line, then tiled and offset by the
/// material; the wound bass strings scroll their stripes by that offset.
class LineRenderer : public Renderer {
public:
    Material material;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;

    int PositionCount() const { return static_cast<int>(positions_.size()); }
    /// Grows (new points at the origin) or shrinks the point list.
    void SetPositionCount(int count);
    /// Ignored for an index outside the list.
    void SetPosition(int index, Vector3 position);
    /// The point at the index; the origin outside the list.
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& positions);
    /// Sets both widths.
    void SetWidth(float width) { startWidth = endWidth = width; }

    Bounds WorldBounds() const override;
    void Draw(RenderDevice& device, const RenderView& view) override;

private:
    Vector3 WorldPoint(int index) const;

    std::vector<Vector3> positions_;
    std::vector<LinePoint> points_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    LineMeshBuilder builder_;
};

} // namespace Platform
