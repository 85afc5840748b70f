/*
 * Builds textures from files, SVG text, surfaces or raw pixels, and decides when and how large an
 * SVG is rasterized. EnsureScale receives the scale a draw needs, NoteScale records it by frame,
 * and the outcome is no change, a larger raster, or a smaller one after a wait. Remake and Raster
 * hand the work to the raster worker if there is one, whose result comes in through AcceptRaster;
 * otherwise Rasterize does it at once. A requestedScale_ above zero means that a request is still
 * open, and the helpers at the top read the picture's size from the <svg> tag.
 */
#include "platform/render/Texture.h"

#include "platform/core/DecimalText.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RasterWorker.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/Sprite.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

namespace Platform {

namespace {

constexpr Uint32 RasterFormat = SDL_PIXELFORMAT_ARGB8888;

// Consumes its argument: the caller owns only what is returned, and the input is freed even when
// the conversion fails and gives nullptr.
SDL_Surface* ToRasterFormat(SDL_Surface* surface)
{
    if (!surface || surface->format->format == RasterFormat) {
        return surface;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, RasterFormat, 0);
    SDL_FreeSurface(surface);
    return converted;
}

std::optional<float> ParseLength(std::string_view value)
{
    while (!value.empty() && value.front() == ' ') {
        value.remove_prefix(1);
    }
    float number = 0;
    const char* end = DecimalText::Read(value.data(), value.data() + value.size(), number);
    // Zero and negative lengths count as unreadable, so a size that gets through can be divided
    // by.
    if (!end || number <= 0) {
        return std::nullopt;
    }
    const std::string_view unit = value.substr(static_cast<std::size_t>(end - value.data()));
    if (!unit.empty() && unit != "px") {
        return std::nullopt; // physical units are left to the rasterizer to convert
    }
    return number;
}

/// The value of an attribute in the opening <svg> tag, or empty.
std::string_view SvgAttribute(std::string_view svgTag, std::string_view name)
{
    std::size_t at = 0;
    while ((at = svgTag.find(name, at)) != std::string_view::npos) {
        // The name must follow white space, or a search for "width" would stop at "stroke-width".
        const bool startsWord = at > 0 &&
            (svgTag[at - 1] == ' ' || svgTag[at - 1] == '\n' || svgTag[at - 1] == '\t' || svgTag[at - 1] == '\r');
        std::size_t pos = at + name.size();
        while (pos < svgTag.size() && svgTag[pos] == ' ') {
            ++pos;
        }
        if (startsWord && pos < svgTag.size() && svgTag[pos] == '=') {
            ++pos;
            while (pos < svgTag.size() && svgTag[pos] == ' ') {
                ++pos;
            }
            if (pos < svgTag.size() && (svgTag[pos] == '"' || svgTag[pos] == '\'')) {
                const char quote = svgTag[pos];
                const std::size_t close = svgTag.find(quote, pos + 1);
                if (close != std::string_view::npos) {
                    // The result is a view into svgTag, not a copy; WithoutAttribute relies on
                    // this to find the attribute's position.
                    return svgTag.substr(pos + 1, close - pos - 1);
                }
            }
        }
        at += name.size();
    }
    return {};
}

/// A viewBox's four numbers, separated by spaces or commas; nothing when one does not read.
std::optional<std::array<float, 4>> ParseViewBox(std::string_view text)
{
    std::string viewBox(text);
    std::replace(viewBox.begin(), viewBox.end(), ',', ' ');
    std::array<float, 4> box{};
    std::string_view rest = viewBox;
    for (float& v : box) {
        while (!rest.empty() && rest.front() == ' ') {
            rest.remove_prefix(1);
        }
        const char* end = DecimalText::Read(rest.data(), rest.data() + rest.size(), v);
        if (!end) {
            return std::nullopt;
        }
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    }
    return box;
}

/// The picture's own size in pixels from its width and height (or viewBox), when they are plain pixels.
std::optional<std::pair<float, float>> SvgPixelSize(std::string_view svg)
{
    const std::size_t open = svg.find("<svg");
    if (open == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t close = svg.find('>', open);
    // Without a closing '>' the rest of the text is searched as the tag.
    const std::string_view tag = svg.substr(open, close == std::string_view::npos ? svg.npos : close - open);
    const auto width = ParseLength(SvgAttribute(tag, "width"));
    const auto height = ParseLength(SvgAttribute(tag, "height"));
    if (width && height) {
        return std::pair{*width, *height};
    }
    // A width or height that is present but unusable, such as "10cm", or only one of the two,
    // rules out the viewBox as the size in pixels. The empty result makes FromSvg ask the
    // rasterizer instead.
    if (!SvgAttribute(tag, "width").empty() || !SvgAttribute(tag, "height").empty()) {
        return std::nullopt;
    }
    const auto box = ParseViewBox(SvgAttribute(tag, "viewBox"));
    if (box && (*box)[2] > 0 && (*box)[3] > 0) {
        return std::pair{(*box)[2], (*box)[3]};
    }
    return std::nullopt;
}

/// The viewBox of an opening <svg> tag, or its width and height from 0 0.
std::optional<std::array<float, 4>> SvgViewBox(std::string_view tag, std::pair<float, float> size)
{
    const std::string_view viewBox = SvgAttribute(tag, "viewBox");
    if (viewBox.empty()) {
        // Without a viewBox one user unit is one pixel, so the size itself serves as the box.
        return std::array<float, 4>{0, 0, size.first, size.second};
    }
    return ParseViewBox(viewBox);
}

/// The tag without one attribute (name="..." or name='...').
std::string WithoutAttribute(std::string tag, std::string_view name)
{
    const std::string_view value = SvgAttribute(tag, name);
    if (value.empty()) {
        return tag;
    }
    // The value points into this tag, so subtracting the pointers gives its offset. The name is
    // then searched backwards from there, and the extra 1 in the erase takes the closing quote
    // along.
    const std::size_t valueAt = static_cast<std::size_t>(value.data() - tag.data());
    const std::size_t nameAt = tag.rfind(name, valueAt);
    tag.erase(nameAt, valueAt + value.size() + 1 - nameAt);
    return tag;
}

} // namespace

std::shared_ptr<Texture> Texture::FromSvgRegion(const std::string& svgText, const TextureRect& region, std::string name)
{
    const auto size = SvgPixelSize(svgText);
    const std::size_t open = svgText.find("<svg");
    const std::size_t close = open == std::string::npos ? open : svgText.find('>', open);
    // Written as !(x > 0) so that a NaN side is refused too.
    if (!size || close == std::string::npos || !(region.width > 0) || !(region.height > 0)) {
        return nullptr;
    }
    const std::string_view tag = std::string_view(svgText).substr(open, close - open);
    const auto box = SvgViewBox(tag, *size);
    if (!box) {
        return nullptr;
    }
    // The same drawing seen through a smaller window: the viewBox moves, the user units stay.
    const float unitsX = (*box)[2] / size->first;
    // For a picture 200 pixels wide with viewBox "0 0 100 50", unitsX is 0.5: a region at x 64, 32
    // wide, becomes a viewBox at x 32, 16 wide. The old attributes are removed first, as an
    // attribute may appear only once in a tag.
    const float unitsY = (*box)[3] / size->second;
    std::string opening =
        WithoutAttribute(WithoutAttribute(WithoutAttribute(std::string(tag), "viewBox"), "width"), "height");
    opening += " width=\"" + std::to_string(region.width) + "\" height=\"" + std::to_string(region.height) +
        "\" viewBox=\"" + std::to_string((*box)[0] + region.x * unitsX) + " " +
        std::to_string((*box)[1] + region.y * unitsY) + " " + std::to_string(region.width * unitsX) + " " +
        std::to_string(region.height * unitsY) + "\"";
    // The text from close onwards still begins with '>', which ends the new tag.
    return FromSvg(svgText.substr(0, open) + opening + svgText.substr(close), std::move(name));
}

SDL_Surface* Texture::RasterizeSvg(const std::string& svg, int width)
{
    // The stream reads straight from the string's memory, so svg must outlive the load. Neither
    // load call closes the stream, hence the close below; height 0 lets SDL_image keep the
    // picture's proportions.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = width > 0 ? IMG_LoadSizedSVG_RW(rw, width, 0) : IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    return ToRasterFormat(surface);
}

Texture::Texture() = default;

Texture::~Texture()
{
    if (raster_) {
        SDL_FreeSurface(raster_);
    }
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& path)
{
    std::string name = path.stem().string();
    std::string extension = path.extension().string();
    // Lower case makes ".SVG" match as well; the unsigned char parameter keeps std::tolower from
    // getting a negative value, which is undefined.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".svg") {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Log::Error("Cannot read image: " + path.string());
            return nullptr;
        }
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto texture = FromSvg(std::move(text), std::move(name));
        if (!texture) {
            Log::Error("Not an SVG picture: " + path.string());
        }
        return texture;
    }
    SDL_Surface* surface = IMG_Load(path.string().c_str());
    if (!surface) {
        Log::Error("Cannot read image: " + path.string() + " (" + IMG_GetError() + ")");
        return nullptr;
    }
    return FromSurface(surface, std::move(name));
}

std::shared_ptr<Texture> Texture::FromSvg(std::string svgText, std::string name)
{
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<Texture> texture(new Texture());
    texture->name_ = std::move(name);
    texture->svg_ = std::make_shared<const std::string>(std::move(svgText));
    // A size readable from the tag is enough here: no raster is made until EnsureScale or Raster
    // asks for one, and the version stays 0.
    if (const auto size = SvgPixelSize(*texture->svg_)) {
        // At least one pixel each way, because the sizes are divisors later: a width of 0.3 would
        // round to 0.
        texture->width_ = std::max(1, static_cast<int>(std::lround(size->first)));
        texture->height_ = std::max(1, static_cast<int>(std::lround(size->second)));
        return texture;
    }
    if (texture->svg_->find("<svg") == std::string::npos) {
        return nullptr; // SDL_image leaks its parse of a text with no picture size
    }
    // Sizes in physical units: let the rasterizer convert them, keeping its raster as the first one.
    SDL_Surface* natural = RasterizeSvg(*texture->svg_, 0);
    if (!natural || natural->w <= 0 || natural->h <= 0) {
        if (natural) {
            SDL_FreeSurface(natural);
        }
        return nullptr;
    }
    texture->width_ = natural->w;
    texture->height_ = natural->h;
    texture->raster_ = natural;
    texture->rasterScale_ = 1;
    texture->version_ = 1;
    return texture;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name)
{
    // Ownership passes on here, so the caller must not free the surface, even after a nullptr
    // result.
    surface = ToRasterFormat(surface);
    if (!surface) {
        return nullptr;
    }
    std::shared_ptr<Texture> texture(new Texture());
    texture->name_ = std::move(name);
    texture->width_ = surface->w;
    texture->height_ = surface->h;
    texture->raster_ = surface;
    texture->rasterScale_ = 1;
    texture->version_ = 1;
    return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::vector<std::uint8_t>& rgba,
                                             std::string name)
{
    // The cast comes first so that the product is computed in std::size_t rather than int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, RasterFormat);
    if (!surface) {
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        // Rows are found by pitch, since a surface's row may be longer than width * 4 bytes.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            row[x] = SDL_MapRGBA(surface->format, p[0], p[1], p[2], p[3]);
        }
    }
    return FromSurface(surface, std::move(name));
}

bool Texture::EnsureScale(float scale)
{
    if (!svg_ || !(scale > 0)) {
        return false;
    }
    // A picture 4096 pixels on its longer side can reach scale 2 at most, as 8192 / 4096 is 2;
    // LimitScale can lower that further.
    float largest = static_cast<float>(MaxSide) / static_cast<float>(std::max(width_, height_));
    if (scaleLimit_ > 0) {
        largest = std::min(largest, scaleLimit_);
    }
    scale = std::min(scale, largest);
    NoteScale(scale);
    // An open request counts as if it were already here, so the same size is not requested again
    // at each draw. The 0.1% margin absorbs the rounding of rasters to whole pixels.
    const float had = std::max(rasterScale_, requestedScale_);
    if (had > 0 && scale <= had * 1.001f) {
        return ShrinkIfDue();
    }
    // Needing a larger raster ends any wait for a smaller one.
    shrinkSince_ = -1;
    // Round up, and grow by at least a quarter, so a slow zoom does not rasterize every frame.
    float target = RoundedUp(scale);
    if (had > 0) {
        // From 1, a request for 1.02 rounds up to 1.125 but is raised to 1.25. The limit is
        // applied after this, so it wins over the growth step.
        target = std::max(target, had * 1.25f);
    }
    return Remake(std::min(target, largest));
}

void Texture::NoteScale(float scale)
{
    // Without an engine there are no frames or clock to judge by, so shrinkSince_ stays negative
    // and nothing shrinks.
    if (!Engine::Exists()) {
        return;
    }
    Engine& engine = Engine::Get();
    // The first call in a new frame judges the previous one, whose largest scale is known only
    // now. With a raster at 2 the bound is 1.8: a frame drawn at 1.7 rounds to 1.75 and counts as
    // small, one at 1.8 rounds to 1.875 and does not.
    if (engine.FrameCount() != notedFrame_) {
        // The last frame it was drawn in is over: whether all of it was small enough counts now.
        const bool small = rasterScale_ > 0 && requestedScale_ <= 0 && frameLargest_ > 0 &&
            RoundedUp(frameLargest_) < rasterScale_ * ShrinkBelow;
        if (!small) {
            shrinkSince_ = -1;
        } else if (shrinkSince_ < 0) {
            // The wait starts at the time of the small frame itself, not at the present call.
            shrinkSince_ = notedTime_;
            shrinkLargest_ = frameLargest_;
            // A resting window would otherwise not draw it again to make it smaller; once per wait, so
            // a picture that flickers between sizes does not keep the window awake after it stops.
            if (wakeAt_ <= engine.Time()) {
                wakeAt_ = shrinkSince_ + ShrinkAfterSeconds;
                engine.WakeAt(wakeAt_);
            }
        } else {
            shrinkLargest_ = std::max(shrinkLargest_, frameLargest_);
        }
        notedFrame_ = engine.FrameCount();
        notedTime_ = engine.Time();
        frameLargest_ = 0;
    }
    // Runs for each draw, so a texture drawn several times in one frame is judged by its largest
    // use.
    frameLargest_ = std::max(frameLargest_, scale);
}

bool Texture::ShrinkIfDue()
{
    // The test of shrinkSince_ must stay first: it is negative as long as no engine has been seen,
    // which keeps Engine::Get from being called without one.
    if (shrinkSince_ < 0 || requestedScale_ > 0 || Engine::Get().Time() - shrinkSince_ < ShrinkAfterSeconds) {
        return false;
    }
    // Cleared whether or not a smaller raster follows, so the next attempt needs a full wait
    // again.
    shrinkSince_ = -1;
    // The largest scale of the frames it was small in: a picture drawn at two sizes keeps the larger.
    const float target = RoundedUp(shrinkLargest_);
    return target < rasterScale_ * ShrinkBelow && Remake(target);
}

bool Texture::Remake(float target)
{
    // With a worker the answer is false, because the raster has not changed yet. shared_from_this
    // needs a shared_ptr owner, which the factory functions provide.
    if (auto* worker = RasterWorker::Find()) {
        requestedScale_ = target;
        worker->Request(shared_from_this(), svg_, WidthAt(target), target);
        return false;
    }
    return Rasterize(target);
}

// Rounds up to eighths: 1.01 becomes 1.125, while 1.25 stays as it is.
float Texture::RoundedUp(float scale) { return std::ceil(scale * 8.0f) / 8.0f; }

SDL_Surface* Texture::Raster()
{
    if (raster_ || !svg_) {
        return raster_;
    }
    // ReleaseRaster leaves rasterScale_ alone, so the raster comes back at its former size; 1
    // applies only before the first one.
    const float scale = rasterScale_ > 0 ? rasterScale_ : 1.0f;
    if (auto* worker = RasterWorker::Find()) {
        // A request already open is left to finish, whatever its scale.
        if (requestedScale_ <= 0) {
            requestedScale_ = scale;
            worker->Request(shared_from_this(), svg_, WidthAt(scale), scale);
        }
        return nullptr;
    }
    // Made again after a release: the same picture, so render devices that have it keep it.
    Rasterize(scale, rasterScale_ <= 0);
    return raster_;
}

void Texture::ReleaseRaster()
{
    // Scale and version are kept, so EnsureScale goes on comparing with the size that was last
    // made and devices see no change.
    if (svg_ && raster_) {
        SDL_FreeSurface(raster_);
        raster_ = nullptr;
    }
}

void Texture::AcceptRaster(SDL_Surface* raster, float scale)
{
    const bool latest = std::abs(scale - requestedScale_) <= requestedScale_ * 0.001f;
    // A late result of an older, smaller request leaves the mark standing: with 2 requested, an
    // arriving 1.5 does not close it. A failed raster passes through here too, so it cannot block
    // later requests.
    if (latest || scale > requestedScale_) {
        requestedScale_ = 0;
    }
    if (!raster) {
        return;
    }
    // Measured from the raster itself, since widths are whole pixels: a width of 33 at 1.125 gives
    // 37 pixels, which is 1.121.
    const float made = static_cast<float>(raster->w) / static_cast<float>(width_);
    // The latest request is taken even when it is smaller than the current raster, which is how
    // shrinking gets through.
    if (!latest && made < rasterScale_ * 0.999f) {
        SDL_FreeSurface(raster); // a smaller one that was overtaken
        return;
    }
    if (raster_) {
        SDL_FreeSurface(raster_);
    }
    raster_ = raster;
    rasterScale_ = made;
    ++version_;
}

int Texture::WidthAt(float scale) const
{
    // Never 0, because RasterizeSvg takes a width of 0 as the picture's own size.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * scale)));
}

bool Texture::Rasterize(float scale, bool newVersion)
{
    SDL_Surface* surface = RasterizeSvg(*svg_, WidthAt(scale));
    // The old raster is freed only after the new one exists, so a failure leaves the texture as it
    // was.
    if (!surface) {
        Log::Error("Cannot rasterize SVG: " + name_ + " (" + IMG_GetError() + ")");
        return false;
    }
    if (raster_) {
        SDL_FreeSurface(raster_);
    }
    raster_ = surface;
    rasterScale_ = static_cast<float>(surface->w) / static_cast<float>(width_);
    // Raster passes false when it restores a released raster, which spares devices a second upload
    // of the same picture.
    if (newVersion) {
        ++version_;
    }
    return true;
}

} // namespace Platform
