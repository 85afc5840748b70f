/*
 * Turns lines of a few points into textured triangles and checks where the vertices land. Points
 * makes the input, the fixture's Build runs the builder into shared vertex and index vectors, and
 * the tests read the vertices four to a quad. In each quad, vertices 0 and 3 are the two sides of
 * the near end, and 1 and 2 those of the far end. The cases cover cutting at texture repeats,
 * corners and points that coincide.
 */
#include "platform/render/LineMeshBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace LineMeshBuilderTest {
namespace {

using namespace Platform;

// Spreads u evenly by point number, not by distance along the line: three points from 0 to 1 get
// 0, 0.5 and 1 whatever their spacing.
std::vector<LinePoint> Points(std::initializer_list<Vector2> positions, float width, float uStart, float uEnd)
{
    std::vector<LinePoint> points;
    const float n = static_cast<float>(positions.size() - 1);
    int i = 0;
    for (Vector2 p : positions) {
        points.push_back({p, width, {255, 255, 255, 255}, uStart + (uEnd - uStart) * static_cast<float>(i++) / n});
    }
    return points;
}

float Distance(const SDL_FPoint& a, const SDL_FPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

class LineMeshBuilderTest : public ::testing::Test {
protected:
    // v0 and v1 are the texture coordinates at the two sides of the line. The same vectors serve
    // every call in a test, so the builder must replace what an earlier call left there.
    void Build(const std::vector<LinePoint>& points, float v0 = 0, float v1 = 1, bool repeat = false)
    {
        builder.Build(points, v0, v1, repeat, vertices, indices);
    }
    LineMeshBuilder builder;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

TEST_F(LineMeshBuilderTest, StraightSegmentIsOneQuadOfTheLinesWidth)
{
    Build(Points({{10, 10}, {110, 10}}, 8, 0, 1));
    ASSERT_EQ(vertices.size(), 4u);
    // Two triangles share the four vertices.
    EXPECT_EQ(indices.size(), 6u);
    EXPECT_NEAR(Distance(vertices[0].position, vertices[3].position), 8, 1e-4);
    EXPECT_NEAR(vertices[0].position.x, 10, 1e-4);
    EXPECT_NEAR(vertices[1].position.x, 110, 1e-4);
}

TEST_F(LineMeshBuilderTest, RepeatedTextureIsCutAtEveryWholeU)
{
    struct Case {
        float uStart;
        float uEnd;
        std::vector<float> cutsX; // x of each piece's start, along a line from x 0 to 100
    };
    const Case cases[] = {
        {0.25f, 2.25f, {0, 37.5f, 87.5f}},
        {2.25f, 0.25f, {0, 12.5f, 62.5f}}, // running backward
        {0, 1, {0}},
        {0.5f, 0.75f, {0}},
    };
    for (const auto& c : cases) {
        Build(Points({{0, 0}, {100, 0}}, 4, c.uStart, c.uEnd), 0, 1, true);
        // The list of cuts includes the line's own start, so its length is the number of quads.
        ASSERT_EQ(vertices.size(), 4 * c.cutsX.size()) << c.uStart << " to " << c.uEnd;
        for (std::size_t piece = 0; piece < c.cutsX.size(); ++piece) {
            EXPECT_NEAR(vertices[piece * 4].position.x, c.cutsX[piece], 1e-3);
        }
        for (const auto& v : vertices) {
            // After the cuts, each piece's u is shifted into 0 to 1, with a little room for
            // rounding.
            EXPECT_GE(v.tex_coord.x, -1e-5f);
            EXPECT_LE(v.tex_coord.x, 1 + 1e-5f);
        }
    }
}

TEST_F(LineMeshBuilderTest, TextureTiledAcrossIsCutIntoBands)
{
    // v runs from 0 to 2 across a width of 10, so the cut at v 1 falls 5 units in, at y 0. Each
    // band is a quad of its own: the first ends at v 1 and the second starts again at v 0.
    Build(Points({{0, 0}, {100, 0}}, 10, 0, 1), 0, 2, true);
    ASSERT_EQ(vertices.size(), 8u);
    EXPECT_NEAR(vertices[3].position.y, 0, 1e-4) << "the first band ends on the centre line";
    EXPECT_FLOAT_EQ(vertices[3].tex_coord.y, 1);
    EXPECT_FLOAT_EQ(vertices[4].tex_coord.y, 0);
}

TEST_F(LineMeshBuilderTest, RightAngleCornerIsMitred)
{
    Build(Points({{0, 0}, {100, 0}, {100, 100}}, 10, 0, 1));
    ASSERT_EQ(vertices.size(), 8u);
    // The first segment's far end meets the second segment's near end at the corner's mitre.
    const SDL_FPoint corner{100, 0};
    for (int i : {1, 2}) {
        // A mitre reaches the half width divided by the cosine of half the turn: 5 / cos 45° = 5 *
        // sqrt(2), about 7.07.
        EXPECT_NEAR(Distance(vertices[i].position, corner), 5 * std::sqrt(2.0f), 1e-3);
    }
    // Both quads must use the same corner point, or a gap or overlap would show at the join.
    EXPECT_NEAR(vertices[1].position.x, vertices[4].position.x, 1e-4);
    EXPECT_NEAR(vertices[1].position.y, vertices[4].position.y, 1e-4);
}

TEST_F(LineMeshBuilderTest, HairpinMitreIsCappedAtTwiceTheHalfWidth)
{
    Build(Points({{0, 0}, {100, 0}, {0, 1}}, 10, 0, 1));
    // Without vertices the loop below would check nothing and pass.
    ASSERT_FALSE(vertices.empty());
    // An uncapped mitre of a near reversal would reach far past the corner.
    for (const auto& v : vertices) {
        // Every vertex belongs near some point of the line. The cap is 2 * 5 = 10, where the
        // uncapped mitre of this turn would reach about 1000.
        const float nearest =
            std::min({Distance(v.position, {0, 0}), Distance(v.position, {100, 0}), Distance(v.position, {0, 1})});
        EXPECT_LE(nearest, 10 + 1e-3);
    }
}

TEST_F(LineMeshBuilderTest, RepeatedPointsAreMergedAndAPointLineDrawsNothing)
{
    Build(Points({{0, 0}, {0, 0}, {50, 0}, {50, 0}}, 4, 0, 1));
    // Merging leaves one segment from x 0 to 50. A segment between equal points has no direction,
    // and dividing by its zero length would give NaN positions.
    EXPECT_EQ(vertices.size(), 4u);
    for (const auto& v : vertices) {
        EXPECT_FALSE(std::isnan(v.position.x) || std::isnan(v.position.y));
    }
    Build(Points({{5, 5}, {5, 5}}, 4, 0, 1));
    // The four vertices of the first line must be gone as well, even though nothing new is drawn.
    EXPECT_TRUE(vertices.empty());
    Build(Points({{5, 5}}, 4, 0, 1));
    EXPECT_TRUE(vertices.empty());
}

} // namespace
} // namespace LineMeshBuilderTest
