/*
 * Checks textures made from SVG text, raw pixels and files, and the sprites cut from them. An SVG
 * has a size in source pixels from the start but gets a raster only when EnsureScale asks for one;
 * the raster is then remade for larger scales at once and for smaller ones after a while. Version
 * rises with each remake, so the tests use it to count rasterizations. Textures made from pixels
 * keep a single raster.
 */
#include "RenderTestSupport.h"

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "support/EngineFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace TextureTest {
namespace {

using namespace Platform;

class TextureTest : public TestSupport::EngineFixture { };

TEST_F(TextureTest, SvgSizeComesFromItsWidthAndHeightOrViewBox)
{
    struct Case {
        std::string svg;
        int width;
        int height;
    };
    const Case cases[] = {
        {RenderTest::SolidSvg(200, 50, "#fff"), 200, 50},
        {"<svg xmlns='http://www.w3.org/2000/svg' width=\"64px\" height=\"32px\"><rect width='64' height='32'/></svg>",
         64, 32},
        {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 300 120'><rect width='300' height='120'/></svg>", 300,
         120},
        // Physical units are converted by the rasterizer at 96 dots per inch.
        {"<svg xmlns='http://www.w3.org/2000/svg' width='1in' height='0.5in'><rect width='10' height='10'/></svg>", 96,
         48},
    };
    // The size is known from the text alone, with no raster made. In the last case 1in x 0.5in is
    // 96 x 48, although the rectangle drawn inside is only 10 x 10.
    for (const auto& c : cases) {
        auto texture = Texture::FromSvg(c.svg);
        ASSERT_NE(texture, nullptr) << c.svg;
        EXPECT_EQ(texture->Width(), c.width) << c.svg;
        EXPECT_EQ(texture->Height(), c.height) << c.svg;
        EXPECT_TRUE(texture->IsVector());
    }
    EXPECT_EQ(Texture::FromSvg("no picture here"), nullptr);
}

TEST_F(TextureTest, SvgIsRasterizedAgainOnlyWhenALargerScaleIsNeeded)
{
    auto texture = Texture::FromSvg(RenderTest::SolidSvg(40, 20, "#ff0000"));
    EXPECT_EQ(texture->RasterScale(), 0) << "nothing is rasterized before it is needed";

    EXPECT_TRUE(texture->EnsureScale(1));
    EXPECT_EQ(texture->Raster()->w, 40);
    const auto first = texture->Version();

    // A raster that is large enough is kept: EnsureScale returns false and the version stays, so
    // whoever compares versions has nothing to update.
    EXPECT_FALSE(texture->EnsureScale(0.5f));
    EXPECT_FALSE(texture->EnsureScale(1));
    EXPECT_EQ(texture->Version(), first);

    // A high-density screen: twice the pixels.
    EXPECT_TRUE(texture->EnsureScale(2));
    EXPECT_EQ(texture->Raster()->w, 80);
    EXPECT_EQ(texture->Raster()->h, 40);
    EXPECT_GT(texture->Version(), first);
    // The raster is the picture, not a stretched copy: red to the corner.
    Uint8 r, g, b, a;
    // Index 79 is the last pixel of the top row, as the raster is now 80 wide.
    SDL_GetRGBA(static_cast<Uint32*>(texture->Raster()->pixels)[79], texture->Raster()->format, &r, &g, &b, &a);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(a, 255);

    // A small growth still grows by a quarter, so a slow zoom does not rasterize every frame.
    EXPECT_TRUE(texture->EnsureScale(2.05f));
    // A quarter more than scale 2 is 2.5, and 40 x 2.5 = 100 pixels. That already covers the 2.4
    // asked for next, which therefore changes nothing.
    EXPECT_EQ(texture->Raster()->w, 100);
    EXPECT_FALSE(texture->EnsureScale(2.4f));

    // 40 pixels at this scale would be 400000 wide, so the raster is held to the largest allowed
    // side.
    EXPECT_TRUE(texture->EnsureScale(10000));
    EXPECT_EQ(texture->Raster()->w, Texture::MaxSide);
}

TEST_F(TextureTest, SvgDrawnSmallerForAWhileIsRasterizedSmallerAndTheLargestRecentSizeWins)
{
    struct Case {
        const char* what;
        std::vector<float> scalesEachFrame;
        double seconds;
        int width;
        std::uint64_t remakes;
    };
    const Case cases[] = {
        {"drawn at half its raster's scale", {1}, 3, 40, 1},
        {"not yet: a drag of the window's edge", {1}, 1, 80, 0},
        {"drawn at two sizes in each frame", {2, 1}, 3, 80, 0},
        {"the larger of two smaller sizes", {1.5f, 1}, 3, 60, 1},
        {"only a little smaller", {1.9f}, 3, 80, 0},
    };
    for (const Case& c : cases) {
        auto texture = Texture::FromSvg(RenderTest::SolidSvg(40, 20, "#ff0000"));
        ASSERT_TRUE(texture->EnsureScale(2));
        // Taken after the raster at scale 2, 80 pixels wide, has been made, so `remakes` counts
        // only what the loop causes.
        const auto before = texture->Version();
        // Frames moves the engine's time on, which is what ends this loop. Asking in every frame
        // stands for a texture being drawn; with scales 1.5 and 1 the larger decides, and 40 x 1.5
        // = 60 pixels.
        for (double start = engine->Time(); engine->Time() - start < c.seconds;) {
            Frames(1);
            for (const float scale : c.scalesEachFrame) {
                texture->EnsureScale(scale);
            }
        }
        EXPECT_EQ(texture->Raster()->w, c.width) << c.what;
        EXPECT_EQ(texture->Version() - before, c.remakes) << c.what << ": rasterized once, never back and forth";
    }
}

TEST_F(TextureTest, ImagesKeepTheirOneRaster)
{
    // Four bytes per pixel, in the order red, green, blue, alpha: an opaque red and a
    // half-transparent blue. The last check passes 3 bytes where 2 x 2 pixels need 16 and gets
    // null.
    auto texture = Texture::FromPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 128});
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->IsVector());
    EXPECT_FALSE(texture->EnsureScale(4));
    EXPECT_EQ(texture->Raster()->w, 2);
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<Uint32*>(texture->Raster()->pixels)[1], texture->Raster()->format, &r, &g, &b, &a);
    EXPECT_EQ(b, 255);
    EXPECT_EQ(a, 128);
    EXPECT_EQ(Texture::FromPixels(2, 2, {1, 2, 3}), nullptr);
}

TEST_F(TextureTest, LoadsSvgAndPngFilesAndLogsWhatItCannotRead)
{
    const auto svgPath = dataDir.Path() / "Knob.svg";
    std::ofstream(svgPath) << RenderTest::SolidSvg(30, 10, "#00ff00");
    auto svg = Texture::LoadFile(svgPath);
    ASSERT_NE(svg, nullptr);
    EXPECT_EQ(svg->Name(), "Knob");
    EXPECT_EQ(svg->Width(), 30);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 5, 32, SDL_PIXELFORMAT_ARGB8888);
    const auto pngPath = dataDir.Path() / "Dot.png";
    // IMG_SavePNG returns 0 on success.
    ASSERT_EQ(IMG_SavePNG(surface, pngPath.string().c_str()), 0);
    SDL_FreeSurface(surface);
    auto png = Texture::LoadFile(pngPath);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->Width(), 3);
    EXPECT_EQ(png->Height(), 5);

    EXPECT_EQ(Texture::LoadFile(dataDir.Path() / "missing.png"), nullptr);
    EXPECT_EQ(Texture::LoadFile(dataDir.Path() / "missing.svg"), nullptr);
    std::ofstream(dataDir.Path() / "broken.svg") << "not svg";
    EXPECT_EQ(Texture::LoadFile(dataDir.Path() / "broken.svg"), nullptr);
    // One error for each of the three failed loads: two missing files and one that exists but is
    // not an SVG.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST(Sprite, SizeBoundsAndRegionFollowPixelsPerUnitAndPivot)
{
    auto texture = Texture::FromSvg(RenderTest::SolidSvg(200, 100, "#fff"));
    auto whole = Sprite::Create(texture);
    EXPECT_EQ(whole->Size(), (Vector2{2, 1}));
    EXPECT_EQ(whole->LocalBounds().center, (Vector3{0, 0, 0}));

    // The region is 100 x 50 pixels at 50 per unit, again 2 x 1 units. In texture coordinates it
    // starts at 100 / 200 = 0.5 and is 100 / 200 wide and 50 / 100 high.
    auto corner = Sprite::Create(texture, {100, 0, 100, 50}, 50, {0, 0}, "corner");
    EXPECT_EQ(corner->Name(), "corner");
    EXPECT_EQ(corner->Size(), (Vector2{2, 1}));
    EXPECT_EQ(corner->LocalBounds().center, (Vector3{1, 0.5f, 0})) << "pivot at the bottom-left corner";
    const TextureRect uv = corner->UvRect();
    EXPECT_FLOAT_EQ(uv.x, 0.5f);
    EXPECT_FLOAT_EQ(uv.width, 0.5f);
    EXPECT_FLOAT_EQ(uv.height, 0.5f);

    EXPECT_EQ(Sprite::Create(nullptr), nullptr);
    // A region without width gives no sprite, just as a null texture does.
    EXPECT_EQ(Sprite::Create(texture, {0, 0, 0, 10}, 100, {0.5f, 0.5f}), nullptr);
}

TEST_F(TextureTest, ARegionOfAnSvgIsThatPartOfThePictureAtItsOwnSize)
{
    const std::string svg = RenderTest::SplitSvg(40, 20, "#ff0000", "#0000ff");
    struct Case {
        TextureRect region;
        int width;
        Uint32 leftmost;
        Uint32 rightmost;
    };
    // The colours meet at x 20 of the picture. The third region starts at 10, so the seam falls in
    // its middle and both colours must appear; a region that ignored its offset would show red
    // alone.
    const Case cases[] = {
        {{20, 0, 20, 20}, 20, 0x0000ff, 0x0000ff},
        {{0, 0, 20, 20}, 20, 0xff0000, 0xff0000},
        {{10, 5, 20, 10}, 20, 0xff0000, 0x0000ff},
    };
    for (const Case& c : cases) {
        auto texture = Texture::FromSvgRegion(svg, c.region);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Width(), c.width);
        EXPECT_EQ(texture->Height(), static_cast<int>(c.region.height));
        texture->EnsureScale(2);
        const SDL_Surface* raster = texture->Raster();
        ASSERT_NE(raster, nullptr);
        EXPECT_EQ(raster->w, c.width * 2);
        // Points at the middle row; the pitch is in bytes, hence the division by 4 to count in
        // pixels.
        const auto* row = static_cast<const Uint32*>(raster->pixels) + (raster->h / 2) * raster->pitch / 4;
        // Sampled one pixel in from each side, clear of blended edges. The mask drops the top
        // byte, alpha, and leaves the colour as 0xrrggbb.
        EXPECT_EQ(row[1] & 0xffffffu, c.leftmost) << c.region.x;
        EXPECT_EQ(row[raster->w - 2] & 0xffffffu, c.rightmost) << c.region.x;
    }
    EXPECT_EQ(Texture::FromSvgRegion(svg, {0, 0, 0, 20}), nullptr);
    EXPECT_EQ(Texture::FromSvgRegion("not a picture", {0, 0, 10, 10}), nullptr);
}

} // namespace
} // namespace TextureTest
