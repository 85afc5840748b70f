#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace Platform {

struct TextureRect;

/// Pixels for drawing, kept on the CPU side until a render device has uploaded them. A texture made from
/// SVG text remembers the text and is rasterized at the scale the screen needs (sharp on a high-density
/// screen); it is rasterized again, larger, when a bigger scale is asked for, and smaller once it has
/// been drawn well below its raster's scale for a while (the largest scale asked in that time wins), so
/// a window made smaller gives its memory back. Where a raster worker runs,
/// that happens on its thread and the texture keeps its last raster (or none) until the new one comes;
/// once uploaded, an SVG's raster is let go (it can be made again). Other textures have a fixed raster.
/// Sizes are in source pixels (the SVG's own size, or the image's). Main thread only.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    /// The largest raster side; bigger requests are scaled down to it.
    static constexpr int MaxSide = 8192;
    /// A raster is made smaller once the scale it is drawn at needs less than this part of it...
    static constexpr float ShrinkBelow = 0.9f;
    /// ...for this long: a drag of the window's edge does not rasterize at every frame.
    static constexpr double ShrinkAfterSeconds = 2.0;

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Loads an .svg or .png (any format SDL_image reads) file; nullptr when it cannot be read.
    static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& path);
    /// A texture from SVG text; nullptr when the text is not an SVG picture.
    static std::shared_ptr<Texture> FromSvg(std::string svgText, std::string name = {});
    /// The part `region` (source pixels from the top-left corner) of an SVG picture whose size is in
    /// plain pixels, as a picture of its own: a long picture shown a part at a time is rasterized and
    /// kept only where it is seen. nullptr when the text is not such a picture or the region is empty.
    static std::shared_ptr<Texture> FromSvgRegion(const std::string& svgText, const TextureRect& region,
                                                  std::string name = {});
    /// Takes ownership of a surface (converted to 32-bit RGBA); nullptr for a null surface.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name = {});
    /// Straight-alpha RGBA bytes, `width * height * 4` of them, rows top to bottom.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const std::vector<std::uint8_t>& rgba,
                                               std::string name = {});

    const std::string& Name() const { return name_; }
    /// Changes every time the raster changes (render devices upload again).
    std::uint64_t Version() const { return version_; }

    /// The source size in pixels (for an SVG, its own width and height).
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsVector() const { return svg_ != nullptr; }

    /// Makes sure the raster has at least `scale` raster pixels per source pixel (vector textures only;
    /// others keep their one raster), and makes it smaller when every scale asked for over the last
    /// ShrinkAfterSeconds of the engine's clock is below ShrinkBelow of it. Returns whether the raster
    /// changed.
    bool EnsureScale(float scale);
    /// Caps the scale EnsureScale rasterizes at (0: no cap): a flat picture shown large gains nothing
    /// from more pixels but memory.
    void LimitScale(float largest) { scaleLimit_ = largest; }
    /// Raster pixels per source pixel of the current raster (0 before the first raster of an SVG).
    float RasterScale() const { return rasterScale_; }
    /// The current raster, ARGB8888 (an SVG with none is rasterized at once at its last scale, or 1, or
    /// nullptr while a raster worker makes it).
    SDL_Surface* Raster();
    /// Whether a raster is kept in memory now.
    bool HoldsRaster() const { return raster_ != nullptr; }
    /// Lets go of an SVG's raster once it has been uploaded (it can be made again); others keep theirs.
    void ReleaseRaster();
    /// A raster made elsewhere (the raster worker) at `scale`; taken when it is at least as large as the
    /// current one. Owns `raster`; nullptr reports a failure.
    void AcceptRaster(SDL_Surface* raster, float scale);

    /// SVG text rasterized `width` pixels wide (0: its own size), ARGB8888, owned by the caller; safe on any
    /// thread.
    static SDL_Surface* RasterizeSvg(const std::string& svg, int width);

private:
    Texture();
    bool Rasterize(float scale, bool newVersion = true);
    void NoteScale(float scale);
    bool ShrinkIfDue();
    bool Remake(float scale);
    static float RoundedUp(float scale);
    int WidthAt(float scale) const;

    std::string name_;
    std::uint64_t version_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<const std::string> svg_;
    float rasterScale_ = 0;
    float requestedScale_ = 0;
    float scaleLimit_ = 0;
    // The largest scale asked for in the frame it was last drawn in, and since when (engine clock) every
    // such frame has been small enough to shrink for, with the largest of them.
    std::uint64_t notedFrame_ = 0;
    double notedTime_ = 0;
    float frameLargest_ = 0;
    double shrinkSince_ = -1;
    float shrinkLargest_ = 0;
    double wakeAt_ = -1;
    SDL_Surface* raster_ = nullptr;
};

} // namespace Platform
