/*
 * Checks where ScreenRelativePosition puts an object against the edges of the camera's view, and
 * when it does so. The fixture fixes screen, camera and a fake advertising service, so expected
 * coordinates can be worked out by hand from view edge, margin, half the object's size and banner
 * height. Pinned creates an object and its component, the test sets the remaining fields, and the
 * next frame places it. Later tests move the camera, screen or banner to tell continuous following
 * from a single placement.
 */
#include "app/ScreenRelativePosition.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "support/EngineFixture.h"
#include "support/FakeAdvertisingService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ScreenRelativePositionTest {
namespace {

using namespace Platform;
using Quorvel::Utils::ScreenRelativePosition;
using HEdge = ScreenRelativePosition::HorizontalEdge;
using VEdge = ScreenRelativePosition::VerticalEdge;

// For coordinates that come out of float arithmetic. A coordinate the component must leave alone
// is compared exactly instead.
constexpr float kTolerance = 1e-4f;
// Lies away from the view's edges and centre and has three different values, so an axis that was
// left alone can be told from one that was placed.
const Vector3 kStart{3, 4, 7};

/// A plain sprite `size` units wide and high, centred on its object.
std::shared_ptr<Sprite> BoxSprite(Vector2 size)
{
    // Units times pixels per unit gives the texture size, so a 2 x 1 box is twice as wide as it is
    // high. The cast drops fractions, so sizes should come to whole pixels.
    const int width = static_cast<int>(size.x * Sprite::DefaultPixelsPerUnit);
    const int height = static_cast<int>(size.y * Sprite::DefaultPixelsPerUnit);
    const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4), 255);
    return Sprite::Create(Texture::FromPixels(width, height, pixels));
}

// A 2000 x 1000 pixel screen (aspect 2) over a camera at (10, 0) with half-height 5: the view spans
// x 0 to 20 and y -5 to 5.
class ScreenRelativePositionTest : public TestSupport::EngineFixture {
protected:
    ScreenRelativePositionTest()
    {
        auto fake = std::make_unique<Testing::FakeAdvertisingService>();
        // Taken before the move hands the fake to Device, so that tests can change the banner
        // while the app uses it.
        ads = fake.get();
        Device::Get().SetAds(std::move(fake));
        Screen::Get().SetSize(2000, 1000);
        cameraObject = &Scene().CreateRoot("camera");
        cameraObject->SetPosition({10, 0, -10});
        camera = &cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 5;
    }

    /// An object at kStart; a sprite of `extent` gives its bounds when set.
    ScreenRelativePosition& Pinned(HEdge horizontal, VEdge vertical, std::optional<Vector2> extent = Vector2{2, 1})
    {
        auto& object = Scene().CreateRoot("pinned");
        object.SetPosition(kStart);
        if (extent) {
            object.AddComponent<SpriteRenderer>().sprite = BoxSprite(*extent);
        }
        auto& pin = object.AddComponent<ScreenRelativePosition>();
        // The edge names describe the line, not the axis: a horizontal edge (top, bottom, centre)
        // sets y, and a vertical edge (left, right, centre) sets x. The margins follow the same
        // split, so verticalMargin shifts x and horizontalMargin shifts y.
        pin.horizontalEdge = horizontal;
        pin.verticalEdge = vertical;
        return pin;
    }
    static Vector3 At(const ScreenRelativePosition& pin) { return pin.GetGameObject().Position(); }

    Testing::FakeAdvertisingService* ads = nullptr;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

TEST_F(ScreenRelativePositionTest, PlacementAgainstEachEdge)
{
    struct Case {
        const char* what;
        HEdge horizontal;
        VEdge vertical;
        float horizontalMargin;
        float verticalMargin;
        std::optional<Vector2> extent;
        float banner;
        bool moveWithBanner;
        bool canShowBanner;
        float x;
        float y;
    };
    // Half the bounds and the margin push inwards from an edge. Right edge, 4 wide: 20 - 0.5 - 2 =
    // 17.5. The banner adds to a bottom edge, -5 + 0.5 + 0.8 = -3.7, and lowers a top edge, 5 -
    // 0.25 - 0.5 - 0.8 = 3.45. Centre ignores the bounds: x is 10 - 2 = 8 and y is 0 + 1 - 0.8 =
    // 0.2.
    const Case cases[] = {
        {"left edge, bounds 2 wide", HEdge::NONE, VEdge::LEFT, 0, 0.5f, Vector2{2, 1}, 0, false, true, 1.5f, 4},
        {"bottom edge over the banner", HEdge::BOTTOM, VEdge::NONE, 0, 0, Vector2{2, 1}, 0.8f, true, true, 3, -3.7f},
        {"top edge under the banner", HEdge::TOP, VEdge::NONE, 0.25f, 0, Vector2{2, 1}, 0.8f, true, true, 3, 3.45f},
        {"centre, lowered by the banner", HEdge::CENTER, VEdge::CENTER, 1, -2, Vector2{2, 1}, 0.8f, true, true, 8,
         0.2f},
        {"right edge, bounds 4 wide", HEdge::NONE, VEdge::RIGHT, 0, 0.5f, Vector2{4, 1}, 0, false, true, 17.5f, 4},
        {"negative margin puts it outside", HEdge::NONE, VEdge::LEFT, 0, -1, Vector2{2, 1}, 0, false, true, 0, 4},
        {"banner not allowed", HEdge::BOTTOM, VEdge::NONE, 0, 0, Vector2{2, 1}, 0.8f, true, false, 3, -4.5f},
        {"banner room not asked for", HEdge::BOTTOM, VEdge::NONE, 0, 0, Vector2{2, 1}, 0.8f, false, true, 3, -4.5f},
        {"no renderer: placed as a point", HEdge::BOTTOM, VEdge::LEFT, 0.5f, 0.5f, std::nullopt, 0, false, true, 0.5f,
         -4.5f},
        {"none and none", HEdge::NONE, VEdge::NONE, 1, 1, Vector2{2, 1}, 0.8f, true, true, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ads->bannerHeight = c.banner;
        ads->canShowBanner = c.canShowBanner;
        auto& pin = Pinned(c.horizontal, c.vertical, c.extent);
        // Setting fields after the component was added works because placement waits for the next
        // frame.
        pin.horizontalMargin = c.horizontalMargin;
        pin.verticalMargin = c.verticalMargin;
        pin.moveWithBannerActive = c.moveWithBanner;
        Frames(1);

        const Vector3 p = At(pin);
        EXPECT_NEAR(p.x, c.x, kTolerance);
        EXPECT_NEAR(p.y, c.y, kTolerance);
        EXPECT_EQ(p.z, kStart.z);
        engine->Destroy(pin.GetGameObject());
    }
}

TEST_F(ScreenRelativePositionTest, RendererSetOnAnotherObjectGivesTheExtent)
{
    auto& pin = Pinned(HEdge::NONE, VEdge::LEFT, std::nullopt);
    auto& background = pin.GetGameObject().CreateChild("background");
    auto& backgroundRenderer = background.AddComponent<SpriteRenderer>();
    backgroundRenderer.sprite = BoxSprite({6, 3});
    // The pinned object has no renderer of its own and would land on the edge at x 0 as a point.
    // Half of the background's width of 6 moves it to 3.
    pin.renderer = &backgroundRenderer;
    Frames(1);
    EXPECT_NEAR(At(pin).x, 3, kTolerance);
}

TEST_F(ScreenRelativePositionTest, FollowsTheCameraAndItsMarginsWhilePlaying)
{
    auto& pin = Pinned(HEdge::NONE, VEdge::LEFT);
    pin.verticalMargin = 0.5f;
    // Without this flag the component switches itself off after its first placement and would
    // follow nothing below.
    pin.enabledWhilePlaying = true;
    Frames(1);
    ASSERT_NEAR(At(pin).x, 1.5f, kTolerance);

    // The view's left edge moves to 15 - 10 = 5, and margin 0.5 plus half-width 1 give 6.5.
    cameraObject->SetPosition({15, 0, -10});
    Frames(1);
    EXPECT_NEAR(At(pin).x, 6.5f, kTolerance) << "camera scrolled";

    camera->orthographicSize = 6;
    Frames(1);
    EXPECT_NEAR(At(pin).x, 15 - 12 + 0.5f + 1, kTolerance) << "camera zoomed";

    // At aspect 1 the view is as wide as it is high, so its half-width drops from 12 to 6.
    Screen::Get().SetSize(1000, 1000);
    Frames(1);
    EXPECT_NEAR(At(pin).x, 15 - 6 + 0.5f + 1, kTolerance) << "aspect changed";

    pin.verticalMargin = 2;
    Frames(1);
    EXPECT_NEAR(At(pin).x, 15 - 6 + 2 + 1, kTolerance) << "margin changed";

    pin.verticalEdge = VEdge::RIGHT;
    Frames(1);
    EXPECT_NEAR(At(pin).x, 15 + 6 - 2 - 1, kTolerance) << "edge changed";
    EXPECT_TRUE(pin.IsActiveAndEnabled());
}

TEST_F(ScreenRelativePositionTest, NoneKeepsXWhileTheCameraScrolls)
{
    auto& pin = Pinned(HEdge::BOTTOM, VEdge::NONE);
    pin.enabledWhilePlaying = true;
    Frames(1);
    for (float cameraX : {12.0f, 20.0f, -4.0f}) {
        cameraObject->SetPosition({cameraX, 1, -10});
        Frames(1);
        // Exact on purpose: an axis set to NONE must not be written at all, not even with a
        // recomputed value.
        EXPECT_EQ(At(pin).x, kStart.x) << "camera at x " << cameraX;
        EXPECT_NEAR(At(pin).y, 1 - 5 + 0.5f, kTolerance) << "y still follows";
    }
}

TEST_F(ScreenRelativePositionTest, PlacedOnceThenOffUntilRefreshed)
{
    auto& pin = Pinned(HEdge::NONE, VEdge::LEFT);
    pin.verticalMargin = 0.5f;
    Frames(1);
    EXPECT_NEAR(At(pin).x, 1.5f, kTolerance);
    EXPECT_FALSE(pin.Enabled());

    cameraObject->SetPosition({15, 0, -10});
    Frames(3);
    EXPECT_NEAR(At(pin).x, 1.5f, kTolerance) << "switched off: stays put";

    // Works on a component that is switched off and places at once, with no frame in between.
    pin.RefreshPosition();
    EXPECT_NEAR(At(pin).x, 6.5f, kTolerance);
}

TEST_F(ScreenRelativePositionTest, UpdateBannerHeightTakesTheNewHeightThenPlaces)
{
    ads->bannerHeight = 0;
    auto& pin = Pinned(HEdge::BOTTOM, VEdge::NONE);
    pin.moveWithBannerActive = true;
    Frames(1);
    ASSERT_NEAR(At(pin).y, -4.5f, kTolerance);

    ads->bannerHeight = 0.8f;
    // Reads the height again and places within the call, although the pin has switched itself off
    // by now: -4.5 + 0.8 = -3.7.
    pin.UpdateBannerHeight();
    EXPECT_NEAR(At(pin).y, -3.7f, kTolerance);
}

TEST_F(ScreenRelativePositionTest, UpdateBannerHeightWithoutBannerRoomOnlyPlaces)
{
    auto& pin = Pinned(HEdge::BOTTOM, VEdge::NONE);
    Frames(1);
    ads->bannerHeight = 0.8f;
    cameraObject->SetPosition({10, 1, -10});
    // Banner room was not asked for, so y is 1 - 5 + 0.5 = -3.5. Counting the new height would
    // give -2.7.
    pin.UpdateBannerHeight();
    EXPECT_NEAR(At(pin).y, 1 - 4.5f, kTolerance);
}

TEST_F(ScreenRelativePositionTest, WithoutMainCameraStaysAndWarnsOnce)
{
    // Switched off before the pin's first frame, so there is no main camera at any attempt to
    // place it.
    camera->SetEnabled(false);
    auto& pin = Pinned(HEdge::BOTTOM, VEdge::LEFT);
    pin.enabledWhilePlaying = true;
    Frames(3);
    EXPECT_EQ(At(pin), kStart);
    // Three frames mean repeated attempts, but one warning. Its text carries the object's name,
    // "pinned", from the helper.
    EXPECT_EQ(log.Count(LogLevel::Warning, "No main camera to place pinned against"), 1);

    camera->SetEnabled(true);
    Frames(1);
    EXPECT_NEAR(At(pin).x, 1, kTolerance) << "placed once a camera is there";
}

} // namespace
} // namespace ScreenRelativePositionTest
