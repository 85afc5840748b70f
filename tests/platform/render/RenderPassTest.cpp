/*
 * Builds small scenes in a headless engine, draws them with the software renderer and checks the
 * result pixel by pixel. A test sets up objects and components, calls Frames so that the engine
 * updates and draws, then samples single colours through Pixel or measures the box of matching
 * pixels through Find. What is read belongs to the last frame drawn, so a change to the scene
 * shows only after another Frames. Expected pixels are worked out by hand from the fixture's fixed
 * camera and screen size, so a change to either shifts the numbers throughout.
 */
#include "RenderTestSupport.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/headless/SoftwareRenderer.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/ClipRect.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "support/EngineFixture.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

namespace RenderPassTest {
namespace {

using namespace Platform;
using RenderTest::FindPixels;
using RenderTest::Near;

// The three channels differ, so a picture with swapped channels does not pass for the background.
// None of the pure colours below is within the tolerances used of it.
constexpr Color Background{0.1f, 0.2f, 0.3f, 1};
constexpr Color Red{1, 0, 0, 1};
constexpr Color Green{0, 1, 0, 1};
constexpr Color Blue{0, 0, 1, 1};
constexpr Color Yellow{1, 1, 0, 1};

// A 400 x 300 screen over a camera at the origin with half-height 5: 30 pixels per unit, so world (x, y)
// is pixel (200 + 30x, 150 - 30y) from the top-left corner.
class RenderPassTest : public TestSupport::EngineFixture {
protected:
    // The scale follows from these numbers: 300 pixels over 2 x 5 units is 30 pixels per unit. The
    // camera stands at z -10, so a smaller z is nearer to it, and the sprites here, with z from -5
    // to 5, all lie in front.
    void SetUp() override
    {
        Screen::Get().SetSize(400, 300);
        auto& camera = Scene().CreateRoot("camera");
        camera.SetPosition({0, 0, -10});
        auto& cam = camera.AddComponent<Camera>();
        cam.orthographicSize = 5;
        cam.backgroundColor = Background;
        renderer = std::make_unique<SoftwareRenderer>();
    }
    // GoogleTest calls this before the fixture is destroyed, so the renderer goes while the engine
    // it draws for still exists.
    void TearDown() override { renderer.reset(); }

    // With the default pivot the object's position is the middle of the picture. At the default
    // 100 source pixels per unit, a 100 pixel SVG is one unit wide and covers 30 screen pixels.
    static std::shared_ptr<Sprite> SvgSprite(const std::string& svg, Vector2 pivot = {0.5f, 0.5f})
    {
        return Sprite::Create(Texture::FromSvg(svg), Sprite::DefaultPixelsPerUnit, pivot);
    }

    // The scene owns the object, and the reference returned is good only until that object is
    // destroyed. Sprites added later are enabled later, which decides who is on top when order and
    // z are equal.
    SpriteRenderer& AddSprite(const char* name, const std::string& svg, Vector3 position, Vector3 scale = {1, 1, 1})
    {
        auto& object = Scene().CreateRoot(name);
        object.SetPosition(position);
        object.SetLocalScale(scale);
        auto& sprite = object.AddComponent<SpriteRenderer>();
        sprite.sprite = SvgSprite(svg);
        return sprite;
    }

    Color Pixel(int x, int y) { return renderer->PixelAt(x, y); }

    // Both corners are inclusive, so the whole screen is 0, 0 to 399, 299 and a box from x0 to x1
    // is x1 - x0 + 1 pixels wide.
    RenderTest::PixelBox Find(int x0, int y0, int x1, int y1, const std::function<bool(const Color&)>& test)
    {
        return FindPixels(
            x0, y0, x1, y1, [this](int x, int y) { return Pixel(x, y); }, test);
    }

    // The tight tolerance makes partly covered edge pixels count as drawn: white at a tenth of its
    // strength already lifts red from 0.1 to 0.19. Boxes found with this test therefore include
    // soft edges, which is one reason they are compared within a pixel.
    static bool NotBackground(const Color& c) { return !Near(c, Background, 0.02f); }

    std::unique_ptr<SoftwareRenderer> renderer;
};

TEST_F(RenderPassTest, EmptySceneShowsTheCameraBackground)
{
    Frames(1);
    EXPECT_EQ(renderer->Width(), 400);
    EXPECT_EQ(renderer->Height(), 300);
    // The first and the last valid pixel are both sampled, so a surface cleared one row or column
    // short would fail.
    for (auto [x, y] : {std::pair{0, 0}, {399, 299}, {200, 150}}) {
        EXPECT_TRUE(Near(Pixel(x, y), Background, 0.01f)) << x << "," << y << " " << RenderTest::Describe(Pixel(x, y));
    }
}

TEST_F(RenderPassTest, SpriteCoversItsScaledBoundsWithItsPicture)
{
    // 100 x 100 source pixels at 100 per unit, scaled twice: 2 x 2 units around (-4, 2).
    auto& sprite = AddSprite("sprite", RenderTest::SplitSvg(100, 100, "#ff0000", "#00ff00"), {-4, 2, 0}, {2, 2, 1});
    Frames(1);

    // The bounds run from x -5 to -3 and from y 1 to 3. In pixels that is 50 to 110 across and 60
    // to 120 down, and as the far edges are exclusive the last pixels drawn are 109 and 119.
    const Bounds bounds = sprite.WorldBounds();
    EXPECT_FLOAT_EQ(bounds.Min().x, -5);
    EXPECT_FLOAT_EQ(bounds.Max().y, 3);
    const auto drawn = Find(0, 0, 399, 299, NotBackground);
    EXPECT_NEAR(drawn.x0, 50, 1);
    EXPECT_NEAR(drawn.x1, 109, 1);
    EXPECT_NEAR(drawn.y0, 60, 1);
    EXPECT_NEAR(drawn.y1, 119, 1);
    // The halves meet at x 80, so 65 and 95 are each in the middle of one half, well away from the
    // blended seam.
    EXPECT_TRUE(Near(Pixel(65, 90), Red)) << RenderTest::Describe(Pixel(65, 90));
    EXPECT_TRUE(Near(Pixel(95, 90), Green)) << RenderTest::Describe(Pixel(95, 90));
}

TEST_F(RenderPassTest, SpriteColourTintsAndBlendsWithItsAlpha)
{
    auto& sprite = AddSprite("sprite", RenderTest::SolidSvg(100, 100, "#ffffff"), {0, 0, 0});
    sprite.color = {1, 0, 0, 0.5f};
    Frames(1);
    // White times the tint is red, and alpha 0.5 mixes it evenly with what is behind: (0.55, 0.1,
    // 0.15). The surface itself stays opaque.
    const Color expected{(1 + Background.r) / 2, Background.g / 2, Background.b / 2, 1};
    EXPECT_TRUE(Near(Pixel(200, 150), expected, 0.02f)) << RenderTest::Describe(Pixel(200, 150));
}

TEST_F(RenderPassTest, FlippedSpriteMirrorsItsPicture)
{
    auto& sprite = AddSprite("sprite", RenderTest::SplitSvg(100, 100, "#ff0000", "#00ff00"), {0, 0, 0});
    sprite.flipX = true;
    Frames(1);
    // The sprite covers x 185 to 214 and its halves meet at 200. Unflipped, 190 would be red, so
    // finding green there shows that the picture is mirrored about the middle and not moved.
    EXPECT_TRUE(Near(Pixel(190, 150), Green)) << RenderTest::Describe(Pixel(190, 150));
    EXPECT_TRUE(Near(Pixel(210, 150), Red)) << RenderTest::Describe(Pixel(210, 150));
}

TEST_F(RenderPassTest, DrawOrderFollowsSortingOrderThenFartherZFirstThenEnableOrder)
{
    struct Case {
        const char* name;
        int firstOrder;
        float firstZ;
        int secondOrder;
        float secondZ;
        Color onTop;
    };
    // The first sprite is red, the second blue, both over the same spot.
    const Case cases[] = {
        {"higher sorting order wins", 1, 0, 0, 0, Red},
        {"higher sorting order wins over nearer z", 1, 5, 0, -5, Red},
        {"same order: nearer z is drawn last", 0, -1, 0, 1, Red},
        {"same order and z: later enabled on top", 0, 0, 0, 0, Blue},
    };
    // In the second case the blue sprite is nearer, at z -5 against 5, yet red wins because
    // sorting order is compared before z. The last case ties on both, which leaves the order in
    // which the two were enabled.
    for (const auto& c : cases) {
        auto& first = AddSprite("first", RenderTest::SolidSvg(100, 100, "#ff0000"), {0, 0, c.firstZ});
        first.sortingOrder = c.firstOrder;
        auto& second = AddSprite("second", RenderTest::SolidSvg(100, 100, "#0000ff"), {0, 0, c.secondZ});
        second.sortingOrder = c.secondOrder;
        Frames(1);
        EXPECT_TRUE(Near(Pixel(200, 150), c.onTop)) << c.name << ": " << RenderTest::Describe(Pixel(200, 150));
        engine->Destroy(first.GetGameObject());
        engine->Destroy(second.GetGameObject());
        // All cases share one scene and one spot, so this frame runs between removing a pair and
        // adding the next. A sprite left over could cover the pixel that the next case samples.
        Frames(1);
    }
}

TEST_F(RenderPassTest, HiddenAndDisabledRenderersAreNotDrawn)
{
    auto& disabled = AddSprite("disabled", RenderTest::SolidSvg(100, 100, "#ff0000"), {-2, 0, 0});
    disabled.SetEnabled(false);
    auto& inactive = AddSprite("inactive", RenderTest::SolidSvg(100, 100, "#ff0000"), {2, 0, 0});
    inactive.GetGameObject().SetActive(false);
    // The view reaches only 200 / 30, about 6.7 units, to either side, so a sprite at x 20 is far
    // outside it.
    AddSprite("offscreen", RenderTest::SolidSvg(100, 100, "#ff0000"), {20, 0, 0});
    Frames(1);
    EXPECT_TRUE(Find(0, 0, 399, 299, NotBackground).Empty());
    // The pixels alone cannot tell a skipped sprite from one drawn beyond the edge of the surface.
    // The count shows that the pass left out all three.
    EXPECT_EQ(renderer->Pass().DrawnCount(), 0);
}

TEST_F(RenderPassTest, PolylineHasItsWidthAndItsTextureTiledAndOffset)
{
    auto& object = Scene().CreateRoot("line");
    auto& line = object.AddComponent<LineRenderer>();
    // The middle point splits the line into two segments, which checks that the texture runs along
    // the whole length. If it started again at each point, pixel 155 would have t = 0.5 and u =
    // 1.25, blue instead of yellow.
    line.SetPositions({{-3, -2, 0}, {0, -2, 0}, {3, -2, 0}});
    line.SetWidth(0.4f); // 12 pixels
    line.material.mainTexture = Texture::FromSvg(RenderTest::SplitSvg(20, 4, "#0000ff", "#ffff00"));
    line.material.SetTextureScale({2, 1});
    line.material.SetTextureOffset({0.25f, 0});
    Frames(1);

    // u = 2 t + 0.25 along the line from pixel x 110 to 290: blue where frac(u) < 0.5. Its stripes
    // change at x 132.5, 177.5, 222.5 and 267.5.
    const std::pair<int, Color> samples[] = {{121, Blue}, {155, Yellow}, {200, Blue}, {245, Yellow}, {280, Blue}};
    // Two worked samples: x 155 gives t = 45 / 180 = 0.25 and u = 0.75, in the yellow half; x 200
    // gives t = 0.5 and u = 1.25, whose fraction 0.25 is blue. The samples keep clear of the
    // stripe edges, where the colours may blend.
    for (const auto& [x, expected] : samples) {
        EXPECT_TRUE(Near(Pixel(x, 210), expected, 0.1f)) << "x " << x << ": " << RenderTest::Describe(Pixel(x, 210));
    }
    // The line lies at y -2, pixel row 210, and a single column through it counts its thickness:
    // 0.4 x 30 = 12 pixels, centred on that row.
    const auto column = Find(155, 190, 155, 230, NotBackground);
    EXPECT_NEAR(column.count, 12, 1);
    EXPECT_NEAR((column.y0 + column.y1) / 2.0, 210, 1);
    const auto drawn = Find(0, 0, 399, 299, NotBackground);
    EXPECT_NEAR(drawn.x0, 110, 1);
    EXPECT_NEAR(drawn.x1, 289, 1);

    // Scrolling the texture by half a repeat swaps the stripes.
    line.material.SetTextureOffset({0.75f, 0});
    // The material is read anew for each frame: x 155 now has u = 0.5 + 0.75 = 1.25, blue, and x
    // 200 has 1.75, yellow.
    Frames(1);
    EXPECT_TRUE(Near(Pixel(155, 210), Blue, 0.1f)) << RenderTest::Describe(Pixel(155, 210));
    EXPECT_TRUE(Near(Pixel(200, 210), Yellow, 0.1f)) << RenderTest::Describe(Pixel(200, 210));
}

TEST_F(RenderPassTest, PolylineCornerIsMitred)
{
    auto& line = Scene().CreateRoot("line").AddComponent<LineRenderer>();
    line.SetPositions({{2, 0, 0}, {4, 0, 0}, {4, 2, 0}});
    line.SetWidth(0.4f);
    line.startColor = line.endColor = Green;
    Frames(1);
    // The corner's outer point is at pixel (326, 156); a bevelled join would leave (324, 154) empty.
    EXPECT_TRUE(Near(Pixel(324, 154), Green)) << RenderTest::Describe(Pixel(324, 154));
    // Just beyond the mitre's tip, so the join must not overshoot. The two samples after it are in
    // the middle of each leg, which shows that the corner did not cost the line either of its
    // segments.
    EXPECT_TRUE(Near(Pixel(329, 159), Background, 0.02f));
    EXPECT_TRUE(Near(Pixel(290, 150), Green));
    EXPECT_TRUE(Near(Pixel(320, 110), Green));
}

TEST_F(RenderPassTest, LocalSpacePolylineFollowsItsObject)
{
    auto& object = Scene().CreateRoot("line");
    object.SetPosition({1, 1, 0});
    auto& line = object.AddComponent<LineRenderer>();
    line.useWorldSpace = false;
    line.SetPositions({{-1, 0, 0}, {1, 0, 0}});
    line.SetWidth(0.2f);
    line.startColor = line.endColor = Red;
    // The object's position is added to the points, giving x 0 to 2 at y 1, which is pixels 200 to
    // 259 on row 120. Read as world points they would cover 170 to 229 on row 150.
    Frames(1);
    const auto drawn = Find(0, 0, 399, 299, NotBackground);
    EXPECT_NEAR(drawn.x0, 200, 1);
    EXPECT_NEAR(drawn.x1, 259, 1);
    EXPECT_NEAR((drawn.y0 + drawn.y1) / 2.0, 120, 1);
}

TEST_F(RenderPassTest, TextMeshDrawsItsTextInItsColourInsideItsBounds)
{
    auto& object = Scene().CreateRoot("label");
    object.SetPosition({3, 3, 0});
    auto& text = object.AddComponent<TextMesh>();
    text.text = "Hi";
    text.fontSize = 1; // 30 pixels
    text.color = Yellow;
    Frames(1);

    // No anchor is set, so this also fixes the default: the box is centred on the object's
    // position.
    const Bounds bounds = text.WorldBounds();
    EXPECT_NEAR(bounds.center.x, 3, 1e-4);
    EXPECT_NEAR(bounds.center.y, 3, 1e-4);
    EXPECT_GT(bounds.Size().y, 0.9f); // a line is taller than the em
    EXPECT_LT(bounds.Size().y, 1.5f);

    // Only the upper right quarter is searched; the label's centre is at pixel (290, 60).
    const auto ink = Find(200, 0, 399, 149, NotBackground);
    ASSERT_FALSE(ink.Empty());
    // World y points up and pixel rows count down, so the top row comes from Max().y and the
    // bottom row from Min().y. The casts drop fractions, and the checks below allow one pixel for
    // that.
    const int left = static_cast<int>(200 + 30 * bounds.Min().x);
    const int right = static_cast<int>(200 + 30 * bounds.Max().x);
    const int top = static_cast<int>(150 - 30 * bounds.Max().y);
    const int bottom = static_cast<int>(150 - 30 * bounds.Min().y);
    EXPECT_GE(ink.x0, left - 1);
    EXPECT_LE(ink.x1, right + 1);
    EXPECT_GE(ink.y0, top - 1);
    EXPECT_LE(ink.y1, bottom + 1);
    // Ink need not be centred exactly in its box, since glyphs have different space on either
    // side, so this tolerance is wider than the one for the bounds.
    EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, 290, 3);
    EXPECT_GT(ink.y1 - ink.y0, 15); // the capital H is about 22 pixels high
    // The strokes themselves are yellow.
    const auto yellow = Find(ink.x0, ink.y0, ink.x1, ink.y1, [](const Color& c) { return Near(c, Yellow, 0.1f); });
    // Edge pixels are mixed with the background and fail the 0.1 tolerance, so this counts the
    // solid inside of the strokes. Text drawn in a wrong or faded colour would leave too few.
    EXPECT_GT(yellow.count, 40);
}

TEST_F(RenderPassTest, TextAnchorPlacesTheBoxAtThePosition)
{
    auto& text = Scene().CreateRoot("label").AddComponent<TextMesh>();
    text.text = "Hello";
    struct Case {
        TextAnchor anchor;
        float dx; // box centre from the position, in box widths
        // In box heights, with up positive. An upper-left anchor puts that corner at the position,
        // so the centre lies half a width to the right and half a height below: (0.5, -0.5).
        float dy;
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0.5f, -0.5f},
                          {TextAnchor::MiddleCenter, 0, 0},
                          {TextAnchor::LowerRight, -0.5f, 0.5f},
                          {TextAnchor::MiddleLeft, 0.5f, 0}};
    for (const auto& c : cases) {
        text.anchor = c.anchor;
        // No frame is run: the bounds follow the anchor at once. The object stays at the origin,
        // so the box centre is itself the offset to compare.
        const Bounds b = text.WorldBounds();
        EXPECT_NEAR(b.center.x, c.dx * b.Size().x, 1e-4) << static_cast<int>(c.anchor);
        EXPECT_NEAR(b.center.y, c.dy * b.Size().y, 1e-4) << static_cast<int>(c.anchor);
    }
}

TEST_F(RenderPassTest, AnimatedObjectIsDrawnWhereItsClipHasMovedIt)
{
    auto& sprite = AddSprite("moving", RenderTest::SolidSvg(50, 50, "#ffffff"), {-4, 0.5f, 0});
    auto clip = std::make_shared<AnimationClip>("slide");
    clip->SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, -4, 1, 4));
    clip->SetCurve("", AnimatedProperty::ColorG, AnimationCurve::Linear(0, 1, 1, 0));
    auto& animation = sprite.GetGameObject().AddComponent<Animation>();
    animation.clip = clip;
    // Play starts the clip by name before the first frame, which makes that frame time 0. The clip
    // has to be added first for the name to be found.
    animation.playAutomatically = false;
    animation.AddClip(clip);
    ASSERT_TRUE(animation.Play("slide"));

    Frames(31); // the first frame shows time 0, each later one moves it on by 1/60 s
    // Frame 31 is at 30 / 60 = 0.5 s, halfway along both curves: x is 0 and green is 0.5. The 50
    // pixel picture is half a unit, 15 pixels, so it covers about 193 to 207 across and starts
    // near row 128, as y stays at 0.5.
    EXPECT_NEAR(sprite.GetGameObject().Position().x, 0, 1e-4);
    const auto drawn = Find(0, 0, 399, 299, NotBackground);
    EXPECT_NEAR(drawn.x0, 193, 1);
    EXPECT_NEAR(drawn.x1, 207, 1);
    EXPECT_NEAR(drawn.y0, 128, 1);
    EXPECT_TRUE(Near(Pixel(200, 135), {1, 0.5f, 1, 1}, 0.02f)) << RenderTest::Describe(Pixel(200, 135));
}

TEST_F(RenderPassTest, ScreenSpaceImageAndTextDrawOverTheWorldAtScreenPixels)
{
    // A world sprite covering the lower right of the view, drawn with a higher order than the UI.
    auto& world = AddSprite("world", RenderTest::SolidSvg(100, 100, "#ff0000"), {5, -4, -1}, {4, 4, 1});
    world.sortingOrder = 100;
    auto& imageObject = Scene().CreateRoot("image");
    imageObject.SetPosition({350, 50, 0}); // screen pixels, bottom-left origin
    // On screen one picture pixel is one screen pixel, without the camera's 30 per unit. The 50
    // pixel image centred on (350, 50) covers x 325 to 374 and, counted from the top, rows 225 to
    // 274. The red sprite starts at x 290 and row 210, so the image lies wholly over it.
    auto& image = imageObject.AddComponent<UIImage>();
    image.sprite = SvgSprite(RenderTest::SolidSvg(50, 50, "#ffffff"));
    image.color = {0, 1, 1, 1};
    auto& label = Scene().CreateRoot("label");
    label.SetPosition({50, 280, 0});
    auto& text = label.AddComponent<UIText>();
    text.text = "UI";
    text.fontSize = 20;
    text.anchor = TextAnchor::UpperLeft;
    Frames(1);

    const auto cyan = Find(0, 0, 399, 299, [](const Color& c) { return Near(c, {0, 1, 1, 1}); });
    EXPECT_NEAR(cyan.x0, 325, 1);
    EXPECT_NEAR(cyan.x1, 374, 1);
    EXPECT_NEAR(cyan.y0, 225, 1);
    EXPECT_NEAR(cyan.y1, 274, 1);
    // Screen bounds keep the bottom-left origin: a top of 75 is the same edge as pixel row 300 -
    // 75 = 225.
    const Bounds screen = image.ScreenBounds();
    EXPECT_FLOAT_EQ(screen.Min().x, 325);
    EXPECT_FLOAT_EQ(screen.Max().y, 75);

    // This corner is away from both the red sprite and the image, so what is found is the label.
    // Its upper-left anchor at (50, 280) is pixel (50, 20), and ink may start there but not
    // before.
    const auto ink = Find(0, 0, 150, 100, NotBackground);
    ASSERT_FALSE(ink.Empty());
    EXPECT_GE(ink.x0, 50);
    EXPECT_GE(ink.y0, 20);
    EXPECT_LT(ink.y1, 50);
}

TEST_F(RenderPassTest, ParticlesAreDrawnAroundTheEmitter)
{
    auto& object = Scene().CreateRoot("sparks");
    object.SetPosition({-2, -3, 0});
    auto& emitter = object.AddComponent<ParticleEmitter>();
    // With no speed, and with equal start and end values, the particle looks the same whatever its
    // age, so the test does not depend on how far the frame moves time on.
    emitter.startSpeedMin = emitter.startSpeedMax = 0;
    emitter.startSize = emitter.endSize = 1;
    emitter.startColor = emitter.endColor = Green;
    emitter.Emit(1);
    Frames(1);
    // The dot is brightest at its centre, pixel (140, 240).
    EXPECT_GT(Pixel(140, 240).g, 0.8f) << RenderTest::Describe(Pixel(140, 240));
    // The dot is one unit across, a radius of 15 pixels, so a point 18 rows below its centre must
    // be untouched.
    EXPECT_TRUE(Near(Pixel(140, 258), Background, 0.02f));
}

TEST_F(RenderPassTest, ScreenshotSavesTheLastFrameAsPng)
{
    AddSprite("sprite", RenderTest::SolidSvg(100, 100, "#ff0000"), {0, 0, 0});
    Frames(1);
    const auto path = dataDir.Path() / "shot.png";
    ASSERT_TRUE(renderer->SavePng(path.string()));

    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 400);
    EXPECT_EQ(loaded->h, 300);
    // A PNG may load in another layout, such as three bytes per pixel. Converting to 32 bits is
    // what allows the lambda below to read the pixels as Uint32.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    auto at = [rgba](int x, int y) {
        Uint8 r, g, b, a;
        // The pitch is the length of a row in bytes and may include padding, so it is divided by 4
        // to step in pixels instead of using the width.
        SDL_GetRGBA(static_cast<Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x], rgba->format, &r, &g, &b, &a);
        return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    };
    EXPECT_TRUE(Near(at(200, 150), Red, 0.01f));
    EXPECT_TRUE(Near(at(10, 10), Background, 0.01f));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);

    // Saving does not create folders: a path into one that does not exist returns false and leaves
    // a message in the log.
    EXPECT_FALSE(renderer->SavePng((dataDir.Path() / "missing-folder" / "shot.png").string()));
    EXPECT_TRUE(log.Contains("Cannot save"));
}

TEST_F(RenderPassTest, SurfaceFollowsTheScreenSize)
{
    // The renderer already exists at 400 x 300, so the next frame has to resize its surface.
    Screen::Get().SetSize(200, 100);
    Frames(1);
    EXPECT_EQ(renderer->Width(), 200);
    EXPECT_EQ(renderer->Height(), 100);
}

TEST_F(RenderPassTest, MissingFontDrawsNoTextAndSaysSoOnce)
{
    FontLibrary::Get().SetFontPath((dataDir.Path() / "NoSuchFont.ttf").string());
    for (const char* name : {"a", "b"}) {
        auto& object = Scene().CreateRoot(name);
        object.AddComponent<TextMesh>().text = name;
    }
    Frames(2);
    EXPECT_TRUE(Find(0, 0, 399, 299, NotBackground).Empty());
    // Two labels over two frames give four occasions to report the font, but exactly one error is
    // logged, so a missing font does not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Cannot open font"));
}

TEST_F(RenderPassTest, TextAtManySizesKeepsOnlyTheLastFewSizesOpen)
{
    auto& fonts = FontLibrary::Get();
    // This result is kept while its size is closed by the loop below and is still read at the end,
    // so a rasterized text must not depend on its font staying open.
    const auto first = fonts.Rasterize("Ag", 12, TextAlignment::Left);
    ASSERT_NE(first, nullptr);
    for (const int size : {14, 16, 18, 20, 24, 28, 32, 36, 40, 48, 56, 64}) {
        ASSERT_NE(fonts.Rasterize("Ag", size, TextAlignment::Left), nullptr) << size;
        // Checked after each size and not just at the end, so the limit holds all the way through.
        EXPECT_LE(fonts.OpenSizes(), FontLibrary::MaxOpenSizes) << size;
    }
    // A size closed on the way is opened again, the same as before.
    const auto again = fonts.Rasterize("Ag", 12, TextAlignment::Left);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Width(), first->Width());
    EXPECT_EQ(again->Height(), first->Height());
}

TEST_F(RenderPassTest, ClipRectsLimitTheirDescendantsDrawingToTheirBox)
{
    // A 4 x 2 unit window at the origin: pixels 140 to 259 across, 120 to 179 down.
    auto& window = Scene().CreateRoot("window");
    window.AddComponent<ClipRect>().size = {4, 2};
    auto& big = window.CreateChild("big");
    // Six units across, 180 pixels, so the sprite overhangs the window on every side and the edges
    // found below are those of the clip and not of the picture.
    big.SetLocalScale({6, 6, 1});
    big.AddComponent<SpriteRenderer>().sprite = SvgSprite(RenderTest::SolidSvg(100, 100, "#ff0000"));
    auto& line = window.CreateChild("line").AddComponent<LineRenderer>();
    line.SetPositions({{-5, 0.5f, 0}, {5, 0.5f, 0}});
    line.SetWidth(0.2f);
    line.color = Blue;
    auto& away = window.CreateChild("away");
    // The sprite covers x -5.5 to -4.5 while the window starts at -2, so nothing of it is left
    // after clipping.
    away.SetPosition({-5, 3, 0});
    away.AddComponent<SpriteRenderer>().sprite = SvgSprite(RenderTest::SolidSvg(100, 100, "#00ff00"));
    // Outside any clip: drawn whole.
    AddSprite("free", RenderTest::SolidSvg(100, 100, "#ffff00"), {5, -3, 0});
    Frames(1);

    const auto red = Find(0, 0, 399, 299, [](const Color& c) { return Near(c, Red); });
    // Compared exactly, unlike sprite edges: the window's edges fall on whole pixels and a clip
    // cuts there without blending.
    EXPECT_EQ(red.x0, 140);
    EXPECT_EQ(red.x1, 259);
    EXPECT_EQ(red.y0, 120);
    EXPECT_EQ(red.y1, 179);
    const auto blue = Find(0, 0, 399, 299, [](const Color& c) { return Near(c, Blue, 0.2f); });
    EXPECT_EQ(blue.x0, 140) << "lines are clipped too";
    EXPECT_EQ(blue.x1, 259);
    EXPECT_TRUE(Find(0, 0, 399, 299, [](const Color& c) { return Near(c, Green); }).Empty());
    // The three are the big sprite, the line and the free sprite.
    EXPECT_EQ(renderer->Pass().DrawnCount(), 3) << "the sprite outside its window is not drawn at all";
    const auto yellow = Find(0, 0, 399, 299, [](const Color& c) { return Near(c, Yellow); });
    EXPECT_EQ(yellow.x1 - yellow.x0 + 1, 30);

    // A nested clip narrows its own subtree only.
    auto& inner = big.AddComponent<ClipRect>();
    inner.size = {0.25f, 1}; // 1.5 x 6 units at the sprite's scale
    Frames(1);
    const auto narrowed = Find(0, 0, 399, 299, [](const Color& c) { return Near(c, Red); });
    // The inner box spans 200 ± 22.5, or 177.5 to 222.5, which comes out as pixels 178 to 222. It
    // also clips the sprite on its own object. At 180 pixels high it is taller than the window, so
    // the rows remain the window's 120 to 179: nested clips intersect.
    EXPECT_EQ(narrowed.x0, 178);
    EXPECT_EQ(narrowed.x1, 222);
    EXPECT_EQ(narrowed.y0, 120);
    EXPECT_EQ(narrowed.y1, 179);
    // The line is a sibling of the inner clip's object, so it still reaches the window's left
    // edge.
    EXPECT_EQ(Find(0, 0, 399, 299, [](const Color& c) { return Near(c, Blue, 0.2f); }).x0, 140);
}

} // namespace
} // namespace RenderPassTest
