/*
 * Draws six solo strings with the headless renderer and compares the pixels with the strings'
 * geometry. Column and Row turn world positions into pixels, DrawnRow finds a string in a column
 * as whatever is not fretboard, and LineY gives the height the line renderer asks for. Each test
 * saves its picture before it reads pixels, and the PNG files stay in the screenshots folder.
 */
#include "guitar/GuitarStringFixture.h"
#include "platform/core/Screen.h"
#include "platform/headless/SoftwareRenderer.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace GuitarStringsScreenshotTest {
namespace {

constexpr Platform::Color Fretboard{0.12f, 0.08f, 0.06f, 1};
constexpr int Width = 800;
constexpr int Height = 480;
// Half-height 2 over 480 pixels: 120 pixels per unit, the view from x = -3.33 to 3.33.
constexpr float PixelsPerUnit = 120;

// Runs from 1.5 for string 0 down to -1.5 for string 5. The gap of 0.6 is 72 pixels.
float StringY(int index) { return 1.5f - 0.6f * static_cast<float>(index); }

bool IsBoard(const Platform::Color& c)
{
    // The tolerance is about five steps of an 8-bit channel. Alpha is not compared.
    return std::fabs(c.r - Fretboard.r) < 0.02f && std::fabs(c.g - Fretboard.g) < 0.02f &&
        std::fabs(c.b - Fretboard.b) < 0.02f;
}

// Six strings across the view, over a plain fretboard colour, drawn by the headless renderer.
class GuitarStringsScreenshotTest : public TestSupport::GuitarStringFixture {
protected:
    GuitarStringsScreenshotTest()
    {
        Platform::Screen::Get().SetSize(Width, Height);
        std::vector<Ends> ends;
        for (int i = 0; i < 6; ++i) {
            ends.push_back({{SoloStartX, StringY(i), 0}, {SoloEndX, StringY(i), 0}});
        }
        // Starting at look 0 gives string i the look i. The tests also take strings[i] as the one
        // at StringY(i), so the strings must be found in the order they were made.
        strings = Open("SoloModeScene", ends, 0);
        auto& camera = Scene().CreateRoot("Main Camera");
        camera.SetPosition({0, 0, -10});
        auto& view = camera.AddComponent<Platform::Camera>();
        view.orthographicSize = 2;
        view.backgroundColor = Fretboard;
        renderer = std::make_unique<Platform::SoftwareRenderer>();
        std::filesystem::create_directories(ShotFolder());
    }
    ~GuitarStringsScreenshotTest() override { renderer.reset(); }

    static std::filesystem::path ShotFolder() { return std::filesystem::path(QUORVEL_TEST_HELPERS) / "screenshots"; }

    static int Column(float x) { return static_cast<int>(std::lround(Width / 2.0f + x * PixelsPerUnit)); }
    // World y points up and rows count down, so y 1.5 lands on row 60 and y -1.5 on row 420.
    static float Row(float y) { return Height / 2.0f - y * PixelsPerUnit; }

    /// The middle row of the string's pixels in a column, looked for within 30 pixels of `nearY`.
    std::optional<float> DrawnRow(int column, float nearY)
    {
        const int centre = static_cast<int>(std::lround(Row(nearY)));
        int count = 0;
        float sum = 0;
        // Thirty pixels each way stay clear of the neighbour 72 pixels off, but a string bent by
        // more than 0.25 units would leave the window. Rows 59 to 61 average to 60, and a column
        // with nothing but fretboard gives no value.
        for (int row = centre - 30; row <= centre + 30; ++row) {
            if (!IsBoard(renderer->PixelAt(column, row))) {
                sum += static_cast<float>(row);
                ++count;
            }
        }
        return count > 0 ? std::optional<float>(sum / static_cast<float>(count)) : std::nullopt;
    }

    /// The string's y at x, between its polyline's vertices.
    static float LineY(const GuitarString& string, float x)
    {
        const auto& line = Line(string);
        for (int i = 0; i + 1 < line.PositionCount(); ++i) {
            const auto a = line.GetPosition(i);
            const auto b = line.GetPosition(i + 1);
            if (x >= a.x && x <= b.x) {
                return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
            }
        }
        // Reached when x lies outside the line, which then counts as level with its first vertex.
        return line.GetPosition(0).y;
    }

    std::vector<GuitarString*> strings;
    std::unique_ptr<Platform::SoftwareRenderer> renderer;
};

TEST_F(GuitarStringsScreenshotTest, SixRestingStringsAreStraightLinesAtTheirHeights)
{
    ASSERT_EQ(strings.size(), 6u);
    Frames(1);
    ASSERT_TRUE(renderer->SavePng((ShotFolder() / "guitar-strings-rest.png").string()));
    for (int i = 0; i < 6; ++i) {
        for (const float x : {-3.0f, 0.0f, 3.0f}) {
            const auto row = DrawnRow(Column(x), StringY(i));
            ASSERT_TRUE(row) << "string " << i << " at x " << x;
            EXPECT_NEAR(*row, Row(StringY(i)), 1.0f) << "string " << i << " at x " << x;
        }
        // Half-way to the next string there is only fretboard.
        EXPECT_TRUE(IsBoard(renderer->PixelAt(Column(1), static_cast<int>(Row(StringY(i) - 0.3f)))));
    }
    // The wound strings are drawn thicker than the plain ones.
    const auto thickness = [&](int i) {
        int count = 0;
        const int centre = static_cast<int>(Row(StringY(i)));
        for (int row = centre - 30; row <= centre + 30; ++row) {
            count += IsBoard(renderer->PixelAt(Column(0.5f), row)) ? 0 : 1;
        }
        return count;
    };
    // The outermost strings must differ, but neighbours may round to the same number of pixels, so
    // the next check allows equality.
    EXPECT_LT(thickness(0), thickness(5));
    EXPECT_LE(thickness(2), thickness(3));
}

TEST_F(GuitarStringsScreenshotTest, APluckedStringIsDrawnBentAFewFramesLater)
{
    auto& plucked = *strings[3];
    const float restY = StringY(3);
    plucked.SoloModeTouch({-2.5f, restY});
    Frames(3);
    ASSERT_TRUE(renderer->SavePng((ShotFolder() / "guitar-strings-plucked.png").string()));

    // Away from the sparks at the touch, the drawn string follows its bent polyline.
    for (const float x : {0.0f, 1.0f, 2.0f, 3.0f}) {
        const float expectedY = LineY(plucked, x);
        // At x = 0 the bend is sin(27.5 / 320) = 0.086, and three steps of 0.975 leave 0.080
        // units, or 9.5 pixels. More frames before the picture would bring it under this limit.
        EXPECT_GT(std::fabs(expectedY - restY) * PixelsPerUnit, 8) << "bent by several pixels at x " << x;
        const auto row = DrawnRow(Column(x), restY);
        ASSERT_TRUE(row) << x;
        EXPECT_NEAR(*row, Row(expectedY), 1.5f) << "at x " << x;
        // Lower than the 8 above, because the drawn row may be 1.5 pixels away from the polyline.
        EXPECT_GT(std::fabs(*row - Row(restY)), 6) << "off its rest line at x " << x;
    }
    // The other strings stay straight.
    for (const int i : {2, 4}) {
        const auto row = DrawnRow(Column(2), StringY(i));
        ASSERT_TRUE(row);
        EXPECT_NEAR(*row, Row(StringY(i)), 1.0f) << "string " << i;
    }
}

} // namespace
} // namespace GuitarStringsScreenshotTest
