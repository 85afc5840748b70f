#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

struct SDL_Surface;

namespace Platform {

/// Rasters of SVG pictures kept on disk, so a picture is rasterized once per size rather than at every
/// start. A raster is found by a hash of the SVG's own bytes and the width it was made at: a changed
/// picture or a new size looks up another file and is made afresh, never shown stale. Files are
/// written to a temporary name and renamed, so a reader sees a whole raster or none; one that does not
/// read back whole (damaged, another picture's) counts as missing. The rasters together stay within a
/// limit: a store beyond it removes the rasters least recently stored or read. Any thread may use it.
class RasterCache {
public:
    static constexpr std::uintmax_t DefaultLimitBytes = 256ull << 20;

    explicit RasterCache(std::filesystem::path folder, std::uintmax_t limitBytes = DefaultLimitBytes);

    /// $XDG_CACHE_HOME/quorvel-guitar (by default ~/.cache/quorvel-guitar); empty when neither is set.
    static std::filesystem::path DefaultFolder();

    const std::filesystem::path& Folder() const { return folder_; }
    /// The raster of `svg` made at `width` pixels, ARGB8888, owned by the caller; nullptr when there is none.
    SDL_Surface* Load(std::string_view svg, int width) const;
    /// Keeps a raster of `svg` made at `width` pixels; false when it cannot be written.
    bool Store(std::string_view svg, int width, const SDL_Surface& raster) const;
    /// The file a raster of `svg` at `width` is kept in.
    std::filesystem::path FileFor(std::string_view svg, int width) const;

    static std::uint64_t Hash(std::string_view bytes);

private:
    void KeepWithinLimit(const std::filesystem::path& kept) const;

    std::filesystem::path folder_;
    std::uintmax_t limitBytes_;
};

} // namespace Platform
