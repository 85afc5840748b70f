// The chord-mode view for the screen's shape and the advertising banner.

#include "chords/ChordModeCamera.h"
#include "chords/ChordModeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

namespace ChordModeCameraTest {
namespace {

class ChordModeCameraTest : public TestSupport::ChordModeFixture { };

TEST_F(ChordModeCameraTest, TheViewShowsTheGuitarTopsWidthAndKeepsItsLeastHeightOnWideScreens)
{
    struct Case {
        int width;
        int height;
        float banner;
        float halfHeight;
        Platform::Vector3 position;
    };
    const Case cases[] = {
        {1024, 768, 0, 7.68f, {0, -2, -100}},        // 4:3
        {1440, 720, 0, 5.7f, {1.16f, -2, -100}},     // 2:1: the extra width goes right
        {1280, 720, 0, 5.76f, {0, -2, -100}},        // 16:9
        {1024, 768, 1, 8.68f, {4.0f / 3, -2, -100}}, // 4:3 with a banner: one banner taller at each end
        {1440, 720, 1, 6.7f, {3.16f, -2, -100}}      // 2:1 with a banner: 5.7 raised to 6.7, moved 2 more
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " banner " + std::to_string(c.banner));
        Platform::Screen::Get().SetSize(c.width, c.height);
        ads->bannerHeight = c.banner;
        OpenChords();
        const auto& view = View();
        EXPECT_NEAR(view.orthographicSize, c.halfHeight, 1e-4);
        const auto position = view.GetGameObject().Position();
        EXPECT_NEAR(position.x, c.position.x, 1e-4);
        EXPECT_NEAR(position.y, c.position.y, 1e-4);
        EXPECT_EQ(position.z, c.position.z);
        // The left edge stays at the guitar top's left edge.
        EXPECT_NEAR(position.x - view.orthographicSize * view.Aspect(), -10.24f, 1e-3);
    }
}

} // namespace
} // namespace ChordModeCameraTest
