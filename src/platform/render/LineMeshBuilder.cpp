/*
 * Builds the triangles of a thick textured line in stages. Build first finds a direction for each
 * segment, then the left and right edge at each point, and last fills each segment with quads
 * between those edges. Cuts splits a segment along and across at whole texture coordinates, giving
 * a grid of quads. The working lists are members that every build overwrites, so one builder must
 * not be used by two threads at once.
 */
#include "platform/render/LineMeshBuilder.h"

#include <cmath>

namespace Platform {

namespace {

// In pixels. A segment this short or shorter gets no direction and no triangles, which also avoids
// dividing by a length near zero.
constexpr float MergeDistance = 1e-3f;

// A quarter turn: direction (1, 0) gives (0, 1), the side called left below.
Vector2 Normal(Vector2 direction) { return {-direction.y, direction.x}; }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

SDL_Color Lerp(SDL_Color a, SDL_Color b, float t)
{
    auto mix = [t](Uint8 x, Uint8 y) {
        // Mixed as floats because the difference can be negative, then rounded to the nearest step
        // rather than cut off.
        return static_cast<Uint8>(
            std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

} // namespace

void LineMeshBuilder::Cuts(float from, float to, bool repeat, std::vector<float>& out) const
{
    // Fractions 0..1 of the interval where the coordinate crosses a whole number, with both ends.
    out.clear();
    out.push_back(0);
    const float span = to - from;
    // A nearly flat span would divide by almost nothing, and a huge one would flood the mesh; both
    // are left as one piece.
    if (repeat && std::fabs(span) > 1e-6f && std::fabs(span) <= static_cast<float>(MaxRepeatsPerSegment)) {
        const float lo = std::min(from, to);
        const float hi = std::max(from, to);
        // Whole numbers strictly inside the interval: 0.5 to 2.5 gives 1 and 2, at fractions 0.25
        // and 0.75. From 0 to 2 only 1 is taken, so the ends are not listed twice.
        const auto first = static_cast<long>(std::floor(lo)) + 1;
        const auto last = static_cast<long>(std::ceil(hi)) - 1;
        if (span > 0) {
            for (long k = first; k <= last; ++k) {
                out.push_back((static_cast<float>(k) - from) / span);
            }
        } else {
            // A falling coordinate meets the larger numbers first; counting down keeps the
            // fractions rising, as Build expects of neighbouring cuts.
            for (long k = last; k >= first; --k) {
                out.push_back((static_cast<float>(k) - from) / span);
            }
        }
    }
    out.push_back(1);
}

void LineMeshBuilder::Build(const std::vector<LinePoint>& points, float vStart, float vEnd, bool repeatTexture,
                            std::vector<SDL_Vertex>& vertices, std::vector<int>& indices)
{
    vertices.clear();
    indices.clear();
    const std::size_t n = points.size();
    if (n < 2) {
        return;
    }

    // Direction of each segment; a zero vector marks a segment too short to have one.
    directions_.assign(n - 1, Vector2{});
    bool any = false;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vector2 d = points[i + 1].position - points[i].position;
        const float length = d.Length();
        if (length > MergeDistance) {
            directions_[i] = d / length;
            any = true;
        }
    }
    // All points coincide, so there is no direction to widen the line along, and the output stays
    // empty.
    if (!any) {
        return;
    }

    // Each point's two sides: the mitre between the nearest real segments before and after it.
    edges_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vector2 before{};
        // Looks back past segments without a direction, so a cluster of merged points shares the
        // same two neighbours and gets the same join direction.
        for (std::size_t k = i; k > 0; --k) {
            if (directions_[k - 1] != Vector2{}) {
                before = directions_[k - 1];
                break;
            }
        }
        Vector2 after{};
        for (std::size_t k = i; k + 1 < n; ++k) {
            if (directions_[k] != Vector2{}) {
                after = directions_[k];
                break;
            }
        }
        // The first point has nothing before it and the last nothing after, so each borrows its
        // other side and the line ends square.
        if (before == Vector2{}) {
            before = after;
        }
        if (after == Vector2{}) {
            after = before;
        }
        const Vector2 nb = Normal(before);
        const Vector2 na = Normal(after);
        Vector2 miter = nb + na;
        const float miterLength = miter.Length();
        // When the line doubles straight back the two normals cancel, and the outgoing one stands
        // in for their sum.
        miter = miterLength > 1e-4f ? miter / miterLength : na;
        // Lengthens the offset so the strip keeps its width through the turn: a right angle gives
        // 1 / 0.707, about 1.41. The floor of 0.5 caps it at 2, or sharp turns would shoot out
        // long spikes.
        const float stretch = 1.0f / std::max(Dot(miter, na), 0.5f);
        const Vector2 offset = miter * (points[i].width * 0.5f * stretch);
        edges_[i] = {points[i].position + offset, points[i].position - offset};
    }

    // The v range is the same for the whole line, so these cuts are made once, while the u cuts
    // are remade for each segment.
    Cuts(vStart, vEnd, repeatTexture, acrossCuts_);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (directions_[i] == Vector2{}) {
            continue;
        }
        const LinePoint& a = points[i];
        const LinePoint& b = points[i + 1];
        Cuts(a.u, b.u, repeatTexture, alongCuts_);
        for (std::size_t s = 0; s + 1 < alongCuts_.size(); ++s) {
            const float s0 = alongCuts_[s];
            const float s1 = alongCuts_[s + 1];
            // A cut can fall almost on an end of the segment; such a sliver is dropped.
            if (s1 - s0 < 1e-6f) {
                continue;
            }
            const float u0 = a.u + (b.u - a.u) * s0;
            const float u1 = a.u + (b.u - a.u) * s1;
            // The middle of the piece tells which repeat it lies in, whichever way u runs. A piece
            // from 1 to 2 has its middle at 1.5, so 1 is subtracted and it samples 0 to 1;
            // flooring the end 2 itself would give the wrong repeat.
            const float uBase = repeatTexture ? std::floor((u0 + u1) * 0.5f) : 0.0f;
            const SDL_Color c0 = Lerp(a.color, b.color, s0);
            const SDL_Color c1 = Lerp(a.color, b.color, s1);
            for (std::size_t t = 0; t + 1 < acrossCuts_.size(); ++t) {
                const float t0 = acrossCuts_[t];
                const float t1 = acrossCuts_[t + 1];
                if (t1 - t0 < 1e-6f) {
                    continue;
                }
                const float v0 = vStart + (vEnd - vStart) * t0;
                const float v1 = vStart + (vEnd - vStart) * t1;
                const float vBase = repeatTexture ? std::floor((v0 + v1) * 0.5f) : 0.0f;
                // Finds a point of the segment by mixing across both end edges, then along. A tv
                // of 0 is the right edge, so vStart lies on the right and vEnd on the left.
                auto corner = [&](float sv, float tv) {
                    const Vector2 start = Lerp(edges_[i].right, edges_[i].left, tv);
                    const Vector2 end = Lerp(edges_[i + 1].right, edges_[i + 1].left, tv);
                    return Lerp(start, end, sv);
                };
                // Taken before the four corners are added, so the indices below point at this
                // quad. Quads share no vertices, because neighbours may need different texture
                // coordinates at the same place.
                const int base = static_cast<int>(vertices.size());
                const Vector2 p00 = corner(s0, t0);
                const Vector2 p10 = corner(s1, t0);
                const Vector2 p11 = corner(s1, t1);
                const Vector2 p01 = corner(s0, t1);
                vertices.push_back({{p00.x, p00.y}, c0, {u0 - uBase, v0 - vBase}});
                vertices.push_back({{p10.x, p10.y}, c1, {u1 - uBase, v0 - vBase}});
                vertices.push_back({{p11.x, p11.y}, c1, {u1 - uBase, v1 - vBase}});
                vertices.push_back({{p01.x, p01.y}, c0, {u0 - uBase, v1 - vBase}});
                // Two triangles that share the diagonal from the first corner to the third.
                for (int k : {0, 1, 2, 0, 2, 3}) {
                    indices.push_back(base + k);
                }
            }
        }
    }
}

} // namespace Platform
