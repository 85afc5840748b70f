/*
 * Keeps rasterized SVG pictures on disk so they need not be rendered again. A file is found by the
 * hash of the SVG text and the requested width, and holds a Header followed by tightly packed ARGB
 * rows. Load treats every mismatch as a miss and returns nullptr. Store writes a temporary file,
 * renames it into place and then trims the folder. The modification time serves as the time of
 * last use: Load renews it and KeepWithinLimit deletes the oldest first.
 */
#include "platform/render/RasterCache.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace Platform {

namespace {

// Marks the file layout. A change to Header or to the pixel rows needs a new value, or Load would
// accept files in the old layout.
constexpr std::array<char, 8> Magic{'Q', 'G', 'R', 'A', 'S', 'T', 'R', '1'};

// Written and read as raw memory, so the order and size of the fields are the file format, in the
// machine's own byte order. With `reserved` the fields fill 40 bytes without padding.
struct Header {
    std::array<char, 8> magic{};
    std::uint64_t svgHash = 0;
    std::uint64_t svgBytes = 0;
    std::uint32_t requestedWidth = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t reserved = 0;
};

std::string Hex(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace

RasterCache::RasterCache(std::filesystem::path folder, std::uintmax_t limitBytes)
    : folder_(std::move(folder)),
      limitBytes_(limitBytes)
{ }

std::filesystem::path RasterCache::DefaultFolder()
{
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache) {
        return std::filesystem::path(cache) / "quorvel-guitar";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".cache" / "quorvel-guitar";
    }
    // With neither variable set the path is empty, which makes Load and Store return at once.
    return {};
}

std::uint64_t RasterCache::Hash(std::string_view bytes)
{
    // FNV-1a, 64 bits: plenty to tell the app's few dozen pictures apart, and the header checks the rest.
    std::uint64_t hash = 14695981039346656037ull;
    // char may be signed. Without the cast a byte above 127 would be sign-extended and alter the
    // upper bits of the hash.
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

std::filesystem::path RasterCache::FileFor(std::string_view svg, int width) const
{
    // A hash of 255 at width 256 gives "00000000000000ff-256.argb". KeepWithinLimit recognises
    // rasters by this extension, so the two must agree.
    return folder_ / "rasters" / (Hex(Hash(svg)) + "-" + std::to_string(width) + ".argb");
}

SDL_Surface* RasterCache::Load(std::string_view svg, int width) const
{
    if (folder_.empty() || width <= 0) {
        return nullptr;
    }
    const auto file = FileFor(svg, width);
    std::ifstream in(file, std::ios::binary);
    Header header;
    // A missing file ends up here too, because reading from a stream that did not open fails.
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) {
        return nullptr;
    }
    // The byte count tells apart pictures of different length that share a hash. The size limits
    // keep a damaged header from causing a huge allocation.
    if (header.magic != Magic || header.svgHash != Hash(svg) || header.svgBytes != svg.size() ||
        header.requestedWidth != static_cast<std::uint32_t>(width) || header.width == 0 || header.height == 0 ||
        header.width > 16384 || header.height > 16384) {
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(header.width), static_cast<int>(header.height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        return nullptr;
    }
    const std::size_t row = static_cast<std::size_t>(header.width) * 4;
    bool whole = true;
    // Read row by row because the surface's pitch may exceed width * 4, while the file has no gaps
    // between rows.
    for (int y = 0; y < surface->h && whole; ++y) {
        whole = static_cast<bool>(
            in.read(static_cast<char*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    static_cast<std::streamsize>(row)));
    }
    // The file must end right after the last row; one that is too short or too long is a miss.
    if (!whole || in.peek() != std::char_traits<char>::eof()) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // Read now: the last to go when the folder is over its limit.
    std::error_code ignored;
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ignored);
    // The caller owns the surface and has to free it.
    return surface;
}

bool RasterCache::Store(std::string_view svg, int width, const SDL_Surface& raster) const
{
    // The header does not record the pixel format and Load assumes ARGB8888, so no other format
    // may be stored.
    if (folder_.empty() || width <= 0 || raster.format->format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    const auto file = FileFor(svg, width);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        return false;
    }
    std::random_device random;
    // The temporary file sits in the same folder, so the rename stays within one file system and
    // readers never meet a half-written raster. The random suffix keeps concurrent writers apart.
    auto temporary = file;
    temporary += ".tmp" + std::to_string(random());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        Header header{Magic,
                      Hash(svg),
                      svg.size(),
                      static_cast<std::uint32_t>(width),
                      static_cast<std::uint32_t>(raster.w),
                      static_cast<std::uint32_t>(raster.h),
                      0};
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        const std::size_t row = static_cast<std::size_t>(raster.w) * 4;
        for (int y = 0; y < raster.h; ++y) {
            out.write(static_cast<const char*>(raster.pixels) + static_cast<std::ptrdiff_t>(y) * raster.pitch,
                      static_cast<std::streamsize>(row));
        }
        // A stream stays failed after its first error, so this one test also covers the opening
        // and every write above.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // A cache needs no fsync: a raster lost in a crash is made again.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    KeepWithinLimit(file);
    return true;
}

void RasterCache::KeepWithinLimit(const std::filesystem::path& kept) const
{
    struct Entry {
        std::filesystem::file_time_type used;
        std::uintmax_t bytes;
        std::filesystem::path path;
    };
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    std::error_code error;
    // If the folder cannot be read the loop does not run, the total stays 0 and nothing is
    // deleted.
    for (const auto& item : std::filesystem::directory_iterator(kept.parent_path(), error)) {
        std::error_code itemError;
        if (item.path().extension() != ".argb" || !item.is_regular_file(itemError)) {
            continue; // another writer's temporary file, or not a raster
        }
        const auto bytes = item.file_size(itemError);
        const auto used = item.last_write_time(itemError);
        if (!itemError) {
            entries.push_back({used, bytes, item.path()});
            total += bytes;
        }
    }
    if (total <= limitBytes_) {
        return;
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    // With a limit of 100 and files of 60, 30 and 40, oldest first, the total is 130; removing the
    // 60 leaves 70 and the loop stops.
    for (const Entry& entry : entries) {
        if (total <= limitBytes_) {
            break;
        }
        // The file just stored survives even if it alone exceeds the limit. Bytes are subtracted
        // only when a file was really removed.
        if (entry.path != kept && std::filesystem::remove(entry.path, error)) {
            total -= entry.bytes;
        }
    }
}

} // namespace Platform
