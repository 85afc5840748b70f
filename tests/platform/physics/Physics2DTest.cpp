/*
 * Checks which box collider a world point hits. Box builds a collider on its own root object, and
 * the tests query either that collider or the shared Physics2D, which must follow changes to
 * position, scale, enabled state and object activity without being told.
 */
#include "platform/physics/Physics2D.h"
#include "platform/physics/BoxCollider2D.h"
#include "support/EngineFixture.h"

namespace Physics2DTest {
namespace {

using namespace Platform;

class Physics2DTest : public TestSupport::EngineFixture {
protected:
    // With the default size a box reaches 1 unit to each side of its position, so boxes at x 0 and
    // x 10 never share a point.
    BoxCollider2D& Box(const char* name, Vector3 position, Vector2 size = {2, 2})
    {
        auto& object = Scene().CreateRoot(name);
        object.SetLocalPosition(position);
        auto& box = object.AddComponent<BoxCollider2D>();
        box.size = size;
        return box;
    }
};

TEST_F(Physics2DTest, BoundsFollowPositionOffsetAndScale)
{
    auto& box = Box("a", {10, 0, 0}, {2, 1});
    box.offset = {1, 0};
    box.GetGameObject().SetLocalScale({2, 3, 1});
    const Bounds bounds = box.WorldBounds();
    // The scale applies to the offset as well as the size: 10 + 1 * 2 = 12 for the centre, and
    // half of 2 * 2 and of 1 * 3 for the extents. The right edge is therefore at x 14.
    EXPECT_EQ(bounds.center, Vector3(12, 0, 0));
    EXPECT_EQ(bounds.extents, Vector3(2, 1.5f, 0));
    EXPECT_TRUE(box.OverlapPoint({14, 1.5f})) << "edges count as inside";
    EXPECT_FALSE(box.OverlapPoint({14.01f, 0}));
}

TEST_F(Physics2DTest, NearestToTheCameraWinsThenTheMostRecentlyEnabled)
{
    auto& far = Box("far", {0, 0, 5});
    auto& near = Box("near", {0, 0, -1});
    auto& first = Box("first", {10, 0, 0});
    auto& second = Box("second", {10, 0, 0});
    auto& physics = Physics2D::Get();

    // Both boxes cover the origin, and the one with the smaller z, -1 against 5, counts as nearer.
    EXPECT_EQ(physics.OverlapPoint({0, 0}), &near);
    EXPECT_EQ(physics.OverlapPoint({10, 0}), &second);
    first.SetEnabled(false);
    first.SetEnabled(true);
    EXPECT_EQ(physics.OverlapPoint({10, 0}), &first) << "re-enabling makes it the most recent";

    near.SetEnabled(false);
    EXPECT_EQ(physics.OverlapPoint({0, 0}), &far);
    // Deactivating the object must take its collider out of the query just as disabling the
    // component does.
    far.GetGameObject().SetActive(false);
    EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({50, 50}), nullptr);
}

} // namespace
} // namespace Physics2DTest
