/*
 * Draws a scrolled list in software and checks single pixels to prove that rows are cut off at the
 * window's edges. The fixture registers a small scene, the test loads it, and a headless script
 * turns the wheel and takes a screenshot through the fixture's renderer. The pixels are read from
 * that same renderer, so the script has to run first. Screen size, camera size, row height and
 * first-row offset together fix the sampled positions; changing one of them moves the expected
 * colours.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/Script.h"
#include "platform/headless/SoftwareRenderer.h"
#include "platform/input/Gesture.h"
#include "platform/input/InputSource.h"
#include "platform/input/PanGesture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "support/EngineFixture.h"
#include "ui/UIListView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace ListScreenshotTest {
namespace {

// World x is pixel column 200 + 75 x. The 3-unit window therefore spans columns 87.5 to 312.5 and
// the 3.2-unit frame 80 to 320, which puts the side samples at 70, 84 and 120 outside both,
// between the two and inside.
constexpr int Width = 400;
constexpr int Height = 600;
// Half-height 4 over 600 pixels: 75 pixels per unit; world y is pixel row 300 - 75 y.
constexpr Platform::Color Background{16 / 255.0f, 20 / 255.0f, 32 / 255.0f, 1};
// These three repeat the fills in the SVG markup below (#30384a is 48, 56, 74), so a colour has to
// change in both places.
constexpr Platform::Color Frame{48 / 255.0f, 56 / 255.0f, 74 / 255.0f, 1};
constexpr Platform::Color Orange{224 / 255.0f, 138 / 255.0f, 44 / 255.0f, 1};
constexpr Platform::Color Teal{44 / 255.0f, 166 / 255.0f, 164 / 255.0f, 1};

// Compares each channel with a tolerance of 0.03, which lets up to 7 of 255 levels pass, and
// ignores alpha. The closest pair, Background and Frame, differs by at least 32 levels a channel,
// so it can't be confused.
bool Near(const Platform::Color& a, const Platform::Color& b)
{
    return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
}

// At 100 pixels per unit, a 400 x 100 picture becomes a 4 x 1 unit sprite, centred on its object.
std::shared_ptr<Platform::Sprite> SvgSprite(const std::string& body, int width, int height)
{
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(width) + "' height='" +
        std::to_string(height) + "'>" + body + "</svg>";
    return Platform::Sprite::Create(Platform::Texture::FromSvg(svg), 100, {0.5f, 0.5f});
}

/// A 4 x 1 unit row: a band in its colour with a light badge at the left.
std::unique_ptr<Platform::GameObject> Row(int index)
{
    auto row = Platform::GameObject::Create("Row " + std::to_string(index));
    // Even rows are orange and odd rows teal, so a sample tells a row from its neighbours.
    const char* fill = index % 2 == 0 ? "#e08a2c" : "#2ca6a4";
    // The badge lies at world x -1.86 to -1.26, columns 60.5 to 105.5, so samples at columns 120
    // and 200 meet only the plain band.
    row->AddComponent<Platform::SpriteRenderer>().sprite =
        SvgSprite(std::string("<rect width='400' height='100' fill='") + fill +
                      "'/><rect x='14' y='20' width='60' height='60' rx='12' fill='#f4efe6'/>",
                  400, 100);
    return row;
}

/// A test-only scene: a 3 x 4 unit window of 30 rows over a frame a little larger than the window. The
/// first row starts half above the window, so whole-row scrolling always leaves half rows at both edges.
void BuildListScene(Platform::Scene& scene)
{
    auto& camera = scene.CreateRoot("Main Camera");
    camera.SetPosition({0, 0, -10});
    auto& view = camera.AddComponent<Platform::Camera>();
    view.orthographicSize = 4;
    view.backgroundColor = Background;
    camera.AddComponent<Platform::InputSource>(Platform::InputSource::Kind::Mouse).disableOnOtherPlatforms = false;

    auto& frame = scene.CreateRoot("Frame");
    // The camera looks from z -10, so z 1 puts the frame behind the list at z 0 and the rows cover
    // it inside the window.
    frame.SetPosition({0, 0, 1});
    frame.AddComponent<Platform::SpriteRenderer>().sprite =
        SvgSprite("<rect width='320' height='420' fill='#30384a'/>", 320, 420);

    auto list = Platform::GameObject::Create("List");
    list->AddComponent<Platform::BoxCollider2D>().size = {3, 4};
    list->AddComponent<Platform::PressGesture>();
    list->AddComponent<Platform::ReleaseGesture>();
    list->AddComponent<Platform::PanGesture>();
    // Row 0 is centred on the window's top edge at y 2, and row n starts at y 2 - n. Thirteen
    // one-row steps bring row 13 to y 2 and row 17 to y -2.
    list->AddComponent<Quorvel::QuorvelGUI::UIListView>().startYLocal = 2;
    auto& rows = list->CreateChild("ListObject");
    for (int i = 0; i < 30; ++i) {
        rows.AddChild(Row(i));
    }
    // The list joins the scene only now, with its gestures, offset and all 30 rows in place.
    scene.AddRoot(std::move(list));
}

class ListScreenshotTest : public TestSupport::EngineFixture {
protected:
    ListScreenshotTest()
    {
        Platform::Screen::Get().SetSize(Width, Height);
        engine->RegisterScene("ListClipTestScene", BuildListScene);
        renderer = std::make_unique<Platform::SoftwareRenderer>();
    }
    ~ListScreenshotTest() override { renderer.reset(); }

    Platform::Color Pixel(int x, int y) { return renderer->PixelAt(x, y); }

    std::unique_ptr<Platform::SoftwareRenderer> renderer;
};

TEST_F(ListScreenshotTest, AListScrolledToItsMiddleShowsOnlyWhatLiesInsideItsWindow)
{
    ASSERT_TRUE(engine->LoadSceneImmediately("ListClipTestScene"));
    std::string error;
    // Thirteen wheel steps over the window: row 13 sits half above the window's top edge, row 17 half
    // below its bottom edge.
    const auto script = Platform::Script::Parse("frames 2\nwheel 200 300 13\nwait 1\nscreenshot list-middle\n", error);
    ASSERT_TRUE(script) << error;
    const auto folder = std::filesystem::path(QUORVEL_TEST_HELPERS) / "screenshots";
    Platform::HeadlessRunner runner(*engine, Height);
    runner.SetScreenshotDir(folder.string());
    // The callback reaches the renderer through the fixture, which outlives the local runner.
    runner.SetScreenshotFunction([this](const std::string& path) { return renderer->SavePng(path); });
    ASSERT_TRUE(runner.Run(*script));
    EXPECT_TRUE(std::filesystem::exists(folder / "list-middle.png"));

    // Row 13 covers pixel rows 112.5 to 187.5 but may show only from 150 down. The frame starts at
    // 142.5, so 120 must give background and 146 the frame, where an unclipped row would give teal
    // at both.
    const struct {
        int x;
        int y;
        Platform::Color colour;
        const char* what;
    } samples[] = {
        {200, 100, Background, "row 12 lies wholly above the window"},
        {200, 120, Background, "row 13's upper half is cut off"},
        {200, 146, Frame, "the frame shows between the window and row 13's upper half"},
        {200, 170, Teal, "row 13's lower half, inside"},
        {200, 225, Orange, "row 14"},
        {200, 430, Teal, "row 17's upper half, inside"},
        {200, 454, Frame, "row 17's lower half is cut off at the window"},
        {200, 480, Background, "below the frame"},
        {70, 300, Background, "the rows are wider than the window: cut off at the sides"},
        {84, 300, Frame, "the frame beside the window"},
        {120, 300, Teal, "row 15 inside the window"},
    };
    for (const auto& s : samples) {
        EXPECT_TRUE(Near(Pixel(s.x, s.y), s.colour)) << s.what << " at " << s.x << "," << s.y;
    }
    // The edges are exact: the window spans pixel rows 150 to 449.
    EXPECT_TRUE(Near(Pixel(200, 149), Frame));
    // World y 2 is pixel row 300 - 150 = 150 and y -2 is row 450, so 150 is the first row inside
    // and 450 the first one outside.
    EXPECT_TRUE(Near(Pixel(200, 150), Teal));
    EXPECT_TRUE(Near(Pixel(200, 449), Teal));
    EXPECT_TRUE(Near(Pixel(200, 450), Frame));
}

} // namespace
} // namespace ListScreenshotTest
