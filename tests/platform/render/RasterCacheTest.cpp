/*
 * Follows an SVG picture from its source text to the screen through three layers: RasterCache
 * keeps rasters on disk by art and width, RasterWorker makes or loads them when a texture asks
 * through EnsureScale, and RenderDevice uploads them for drawing. A request only queues work;
 * worker.Finish delivers it, so tests call Finish before looking at the result. The later tests
 * check when a texture lets its raster go, when a device drops its upload, and that drawing brings
 * the picture back.
 */
#include "RenderTestSupport.h"

#include "platform/render/RasterCache.h"
#include "platform/render/RasterWorker.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "support/EngineFixture.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace RasterCacheTest {
namespace {

using namespace Platform;

// The pitch is the length of a row in bytes and may be more than the width needs, so it is divided
// by the 4 bytes of a pixel instead of using w. Works only for surfaces with 32-bit pixels.
Uint32 PixelAt(const SDL_Surface& surface, int x, int y)
{
    return static_cast<const Uint32*>(surface.pixels)[y * surface.pitch / 4 + x];
}

/// The red, green and blue of an ARGB8888 pixel, as "#rrggbb".
std::string Colour(Uint32 pixel)
{
    // Room for "#", six digits and the terminating zero. The mask drops the alpha byte, which
    // would otherwise add two digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", pixel & 0xffffffu);
    return text;
}

class RasterCacheTest : public TestSupport::EngineFixture {
protected:
    // The base class is constructed first, so dataDir already exists when this path is built.
    RasterCache cache{dataDir.Path() / "cache"};

    /// What the worker hands a texture made from `svg` when it asks for `scale`.
    SDL_Surface* Delivered(RasterWorker& worker, const std::shared_ptr<Texture>& texture, float scale)
    {
        texture->EnsureScale(scale);
        worker.Finish();
        return texture->Raster();
    }
};

TEST_F(RasterCacheTest, AStoredRasterReadsBackOnlyForTheSameArtAndWidth)
{
    const std::string red = RenderTest::SolidSvg(40, 20, "#ff0000");
    // The height follows from the art's shape: 40 x 20 at width 80 gives 80 x 40.
    SDL_Surface* made = Texture::RasterizeSvg(red, 80);
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(cache.Store(red, 80, *made));

    SDL_Surface* read = cache.Load(red, 80);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->w, 80);
    EXPECT_EQ(read->h, 40);
    // The last pixel of the last row is right only if the whole raster was written and read in
    // order.
    EXPECT_EQ(PixelAt(*read, 79, 39), PixelAt(*made, 79, 39));
    // Surfaces from Load and RasterizeSvg belong to the caller, unlike the one from
    // Texture::Raster.
    SDL_FreeSurface(read);

    EXPECT_EQ(cache.Load(red, 81), nullptr) << "another size";
    // The changed art has the same length, so the lookup must depend on the content itself.
    EXPECT_EQ(cache.Load(RenderTest::SolidSvg(40, 20, "#ff0001"), 80), nullptr) << "one byte of the art changed";
    SDL_FreeSurface(made);
}

TEST_F(RasterCacheTest, AFileThatIsNotWholeOrNotThisPictureCountsAsMissing)
{
    const std::string red = RenderTest::SolidSvg(10, 10, "#ff0000");
    SDL_Surface* made = Texture::RasterizeSvg(red, 10);
    ASSERT_TRUE(cache.Store(red, 10, *made));
    const auto file = cache.FileFor(red, 10);
    const auto size = std::filesystem::file_size(file);

    std::filesystem::resize_file(file, size - 1);
    EXPECT_EQ(cache.Load(red, 10), nullptr) << "cut short";

    // Stores over the damaged file, so the next check starts from a whole one.
    ASSERT_TRUE(cache.Store(red, 10, *made));
    // The temporary stream closes at the end of this statement, so the extra byte is on disk
    // before Load runs.
    std::ofstream(file, std::ios::app) << "x";
    EXPECT_EQ(cache.Load(red, 10), nullptr) << "longer than its raster";

    // Another picture's raster under this name (as a hash collision would leave it).
    const std::string blue = RenderTest::SolidSvg(10, 10, "#0000ff");
    // The same surface is stored for both pictures, so size and pixels match and only what the
    // file records of its art can tell them apart. The rename then replaces red's file with it.
    ASSERT_TRUE(cache.Store(blue, 10, *made));
    std::filesystem::rename(cache.FileFor(blue, 10), file);
    EXPECT_EQ(cache.Load(red, 10), nullptr);
    SDL_FreeSurface(made);
}

TEST_F(RasterCacheTest, TheWorkerRemakesACachedRasterWhenTheArtOrTheSizeChanges)
{
    auto& worker = engine->SetService(std::make_unique<RasterWorker>(cache));
    const std::string red = RenderTest::SolidSvg(40, 20, "#ff0000");
    const std::string green = RenderTest::SolidSvg(40, 20, "#00ff00");

    const auto firstTexture = Texture::FromSvg(red);
    // The raster width is the art's width times the scale, 40 * 1, which is why the file for width
    // 40 must exist afterwards.
    SDL_Surface* first = Delivered(worker, firstTexture, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Colour(PixelAt(*first, 5, 5)), "#ff0000");
    EXPECT_TRUE(std::filesystem::exists(cache.FileFor(red, 40))) << "kept for the next start";

    struct Case {
        // The first case relies on the file stored above; the others ask for art or a width not
        // stored yet.
        const char* what;
        const std::string& svg;
        float scale;
        int width;
        const char* colour;
    };
    const Case cases[] = {
        {"the same art and size, from the cache", red, 1, 40, "#ff0000"},
        {"changed art at the same size", green, 1, 40, "#00ff00"},
        {"the same art at a new size", red, 2, 80, "#ff0000"},
    };
    for (const Case& c : cases) {
        // A new texture holds no raster, so the picture has to come by way of the worker each
        // time.
        auto texture = Texture::FromSvg(c.svg);
        SDL_Surface* raster = Delivered(worker, texture, c.scale);
        ASSERT_NE(raster, nullptr) << c.what;
        EXPECT_EQ(raster->w, c.width) << c.what;
        EXPECT_EQ(Colour(PixelAt(*raster, raster->w - 1, raster->h - 1)), c.colour) << c.what;
        EXPECT_TRUE(std::filesystem::exists(cache.FileFor(c.svg, c.width))) << c.what;
    }
}

TEST_F(RasterCacheTest, OverItsLimitTheRastersLeastRecentlyStoredOrReadGo)
{
    const std::string art[] = {RenderTest::SolidSvg(40, 20, "#ff0000"), RenderTest::SolidSvg(40, 20, "#00ff00"),
                               RenderTest::SolidSvg(40, 20, "#0000ff")};
    SDL_Surface* made = Texture::RasterizeSvg(art[0], 40);
    ASSERT_NE(made, nullptr);
    // Room for two rasters of 40 x 20 and their headers, not three.
    const RasterCache small(dataDir.Path() / "small", 2 * (40 * 20 * 4 + 64));
    ASSERT_TRUE(small.Store(art[0], 40, *made));
    ASSERT_TRUE(small.Store(art[1], 40, *made));
    const auto now = std::filesystem::file_time_type::clock::now();
    // Files stored right after each other can carry the same time, so the ages are set by hand,
    // with art[0] the older.
    std::filesystem::last_write_time(small.FileFor(art[0], 40), now - std::chrono::hours(2));
    std::filesystem::last_write_time(small.FileFor(art[1], 40), now - std::chrono::hours(1));
    // Reading must also renew the file's time. If it did not, art[0] would still be the oldest and
    // would go in place of art[1].
    SDL_Surface* read = small.Load(art[0], 40);
    ASSERT_NE(read, nullptr) << "read now, so the other one is the oldest";
    SDL_FreeSurface(read);

    // Storing is what brings the cache back under its limit, and the file just stored must not be
    // the one removed.
    ASSERT_TRUE(small.Store(art[2], 40, *made));
    EXPECT_TRUE(std::filesystem::exists(small.FileFor(art[0], 40)));
    EXPECT_FALSE(std::filesystem::exists(small.FileFor(art[1], 40)));
    EXPECT_TRUE(std::filesystem::exists(small.FileFor(art[2], 40)));
    SDL_FreeSurface(made);
}

TEST_F(RasterCacheTest, WithAWorkerATextureKeepsItsPictureUntilTheLargerOneArrives)
{
    auto& worker = engine->SetService(std::make_unique<RasterWorker>(cache));
    auto texture = Texture::FromSvg(RenderTest::SolidSvg(40, 20, "#ff0000"));
    // False means the wanted raster is not there yet. Version 0 goes with that, and the number
    // rises when a raster arrives.
    EXPECT_FALSE(texture->EnsureScale(1)) << "made on the worker, not now";
    EXPECT_EQ(texture->Version(), 0u);
    worker.Finish();
    EXPECT_EQ(texture->RasterScale(), 1);
    const auto shown = texture->Version();

    texture->EnsureScale(2);
    EXPECT_EQ(texture->RasterScale(), 1) << "the old raster stays until the new one comes";
    EXPECT_EQ(worker.Pending(), 1u);
    // A texture on screen would ask again every frame, so a request already waiting must not be
    // queued twice.
    texture->EnsureScale(2);
    EXPECT_EQ(worker.Pending(), 1u) << "asked once";
    worker.Finish();
    EXPECT_EQ(texture->RasterScale(), 2);
    // The higher version is how a change of raster shows, even though the texture object stays the
    // same.
    EXPECT_GT(texture->Version(), shown);
}

TEST_F(RasterCacheTest, WithAWorkerATextureDrawnSmallerGetsItsSmallerPicture)
{
    auto& worker = engine->SetService(std::make_unique<RasterWorker>(cache));
    auto texture = Texture::FromSvg(RenderTest::SolidSvg(40, 20, "#ff0000"));
    texture->EnsureScale(2);
    worker.Finish();
    ASSERT_EQ(texture->RasterScale(), 2);
    // Asks for the smaller scale in each of 240 frames, four seconds, as a texture in view would,
    // instead of relying on a single request.
    for (int frame = 0; frame < 4 * 60; ++frame) {
        Frames(1);
        texture->EnsureScale(1);
    }
    worker.Finish();
    EXPECT_EQ(texture->RasterScale(), 1);
    // No frame draws it here, so its raster may have been let go since it came: asked for again, it
    // comes at the smaller size.
    if (!texture->HoldsRaster()) {
        // Asking for a raster that was let go returns null and queues it again, so Finish must run
        // once more before it can be read.
        EXPECT_EQ(texture->Raster(), nullptr) << "made on the worker";
        worker.Finish();
    }
    ASSERT_TRUE(texture->HoldsRaster());
    EXPECT_EQ(texture->RasterScale(), 1);
    EXPECT_EQ(texture->Raster()->w, 40);
}

TEST_F(RasterCacheTest, ARasterNoFrameDrewIsLetGoAndComesBackWhenDrawn)
{
    auto& worker = engine->SetService(std::make_unique<RasterWorker>(cache));
    auto texture = Texture::FromSvg(RenderTest::SolidSvg(16, 16, "#00ff00"));
    texture->EnsureScale(1);
    worker.Finish();
    EXPECT_TRUE(texture->HoldsRaster());
    // Frames counts only full frames without a draw: the first still belongs to the raster's
    // arrival, the second lets it go.
    Frames(1);
    EXPECT_TRUE(texture->HoldsRaster()) << "the frame after it came may still draw it";
    Frames(1);
    EXPECT_FALSE(texture->HoldsRaster()) << "a whole frame did not draw it";

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        // The inner block destroys the device before the renderer it draws with; the renderer in
        // turn goes before the surface it writes to.
        RenderDevice device(renderer);
        device.DrawImage(*texture, {0, 0, 1, 1}, {0, 0, 32, 32}, Color::White());
        // The first draw finds no raster and only queues one; the second, after Finish, puts the
        // picture on the target.
        EXPECT_EQ(worker.Pending(), 1u) << "asked for again";
        worker.Finish();
        device.DrawImage(*texture, {0, 0, 1, 1}, {0, 0, 32, 32}, Color::White());
        // Drawing may still be waiting in the device, so it is flushed before the pixels are read.
        device.Flush();
        EXPECT_EQ(Colour(PixelAt(*target, 16, 16)), "#00ff00");
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

TEST_F(RasterCacheTest, AnUploadedSvgLetsItsRasterGoAndAnImageKeepsIts)
{
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        RenderDevice device(renderer);
        auto svg = Texture::FromSvg(RenderTest::SolidSvg(16, 16, "#ff0000"));
        auto image = Texture::FromPixels(1, 1, {0, 0, 255, 255});
        // No worker is set up in this test, so the raster is made right here and can be drawn at
        // once.
        svg->EnsureScale(1);
        for (auto* texture : {svg.get(), image.get()}) {
            device.DrawImage(*texture, {0, 0, 1, 1}, {0, 0, 32, 32}, Color::White());
        }
        // The SVG can be made again from its text once the device holds an upload. The image has
        // only its pixels, so it must keep them.
        EXPECT_FALSE(svg->HoldsRaster());
        EXPECT_TRUE(image->HoldsRaster());

        // Drawn again, and by a second device, from what each holds.
        device.DrawImage(*svg, {0, 0, 1, 1}, {0, 0, 32, 32}, Color::White());
        RenderDevice other(renderer);
        // An upload serves only the device that made it, so the second device needs the raster
        // made anew, and it is let go again after that upload.
        other.DrawImage(*svg, {0, 0, 1, 1}, {0, 0, 64, 64}, Color::White());
        other.Flush();
        // This point lies outside the 32 x 32 area the first device drew, so its colour can only
        // come from the second.
        EXPECT_EQ(Colour(PixelAt(*target, 60, 60)), "#ff0000");
        EXPECT_FALSE(svg->HoldsRaster());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

TEST_F(RasterCacheTest, APictureNotDrawnSinceTheOutputShrankIsLetGoAndComesBackWhenDrawn)
{
    SDL_Surface* output = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(output);
    ASSERT_NE(renderer, nullptr);
    // Drawing into a smaller target is the output shrinking, as a window made smaller.
    SDL_Texture* smaller = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 32, 32);
    struct Case {
        const char* what;
        bool shrinks;
        double hiddenSeconds;
        // The uploads expected after the wait, before the hidden picture is drawn again.
        std::size_t uploads;
    };
    const Case cases[] = {
        {"hidden while the output shrank", true, 4, 1},
        {"hidden only a moment", true, 1, 2},
        {"hidden at the same output size", false, 4, 2},
    };
    for (const Case& c : cases) {
        // A new device for each case starts without uploads.
        RenderDevice device(renderer);
        SDL_SetRenderTarget(renderer, nullptr);
        auto shown = Texture::FromSvg(RenderTest::SolidSvg(16, 16, "#ff0000"));
        auto hidden = Texture::FromSvg(RenderTest::SolidSvg(16, 16, "#00ff00"));
        for (auto* texture : {shown.get(), hidden.get()}) {
            texture->EnsureScale(2);
            device.DrawImage(*texture, {0, 0, 1, 1}, {0, 0, 32, 32}, Color::White());
        }
        if (c.shrinks) {
            SDL_SetRenderTarget(renderer, smaller);
        }
        // Waits by engine time, drawing only `shown` and collecting once a frame, so `hidden` is
        // the one picture left unused.
        for (double start = engine->Time(); engine->Time() - start < c.hiddenSeconds;) {
            Frames(1);
            device.DrawImage(*shown, {0, 0, 1, 1}, {0, 0, 16, 16}, Color::White());
            device.CollectGarbage();
        }
        EXPECT_EQ(device.Uploads(), c.uploads) << c.what;
        device.DrawImage(*hidden, {0, 0, 1, 1}, {0, 0, 32, 32}, Color::White());
        device.Flush();
        // Uploads counts what the device holds now, not what it ever made: in the first case it
        // went from 2 to 1 and is back at 2.
        EXPECT_EQ(device.Uploads(), 2u) << c.what << ": drawn again";
        SDL_SetRenderTarget(renderer, nullptr);
    }
    // The texture belongs to the renderer, so it has to be destroyed first.
    SDL_DestroyTexture(smaller);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(output);
}

} // namespace
} // namespace RasterCacheTest
