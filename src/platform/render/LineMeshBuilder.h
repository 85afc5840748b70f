#pragma once

#include "platform/core/Math.h"

#include <SDL.h>

#include <vector>

namespace Platform {

/// One point of a polyline to build, in output pixels.
struct LinePoint {
    Vector2 position;
    /// Full width at this point, in pixels.
    float width = 1;
    SDL_Color color{255, 255, 255, 255};
    /// Texture coordinate along the line at this point (whole numbers are texture repeats).
    float u = 0;
};

/// Turns a polyline into triangles: a strip whose sides meet at mitred joins (capped at twice the half
/// width for sharp turns). Where the texture repeats, the strip is cut at every whole u (along) and v
/// (across), so each piece samples its texture within 0..1: renderers clamp coordinates rather than
/// repeat them. Keeps its working lists between builds.
class LineMeshBuilder {
public:
    /// Cuts per segment beyond which a texture is no longer repeated (it is stretched instead).
    static constexpr int MaxRepeatsPerSegment = 256;

    /// Replaces `vertices` and `indices` with the triangles of the line. v runs from `vStart` on one side
    /// to `vEnd` on the other. Points closer than a thousandth of a pixel are merged.
    void Build(const std::vector<LinePoint>& points, float vStart, float vEnd, bool repeatTexture,
               std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);

private:
    struct Edge {
        Vector2 left;
        Vector2 right;
    };

    void Cuts(float from, float to, bool repeat, std::vector<float>& out) const;

    std::vector<Vector2> directions_;
    std::vector<Edge> edges_;
    std::vector<float> alongCuts_;
    std::vector<float> acrossCuts_;
};

} // namespace Platform
