#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// Finds resources by path under a list of root folders. A resource path names no extension and uses
/// "/" between folders ("Xml/ChordDefs" is <root>/Xml/ChordDefs.xml); the first root holding the file
/// wins. Paths that are empty, absolute or step out with ".." are never found. Reports nothing to the
/// log for a missing resource: callers write their own line.
class AssetLibrary {
public:
    explicit AssetLibrary(std::vector<std::filesystem::path> roots);

    /// The extensions tried by default, in order: xml, txt, wav, svg, png, ttf.
    static const std::vector<std::string>& KnownExtensions();

    const std::vector<std::filesystem::path>& Roots() const { return roots_; }

    /// The file for a resource path: for each root in order, the first extension (without dot) for
    /// which a regular file exists.
    std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                  const std::vector<std::string>& extensions = KnownExtensions()) const;

    /// The whole text of a resource, without a leading UTF-8 byte-order mark; none when not found or
    /// unreadable (the latter is logged as an error).
    std::optional<std::string> LoadText(std::string_view path) const;

    /// The resource paths ("folder/stem") of every file in the folder with one of the extensions,
    /// merged over all roots without repeats, sorted by the byte order of the stem. Not recursive.
    std::vector<std::string> ListFolder(std::string_view folder,
                                        const std::vector<std::string>& extensions = KnownExtensions()) const;

    /// Whether the resource path stays inside a root: relative, non-empty, no "." or ".." parts,
    /// no empty parts, no backslash or NUL.
    static bool IsSafeResourcePath(std::string_view path);

    /// The roots of a binary in `binaryFolder`: `buildRoots` when that is its build folder
    /// `buildFolder`, else `binaryFolder`/`installedRoot` (for example "../share/app") when that folder
    /// exists, which holds wherever the installed prefix was moved; none otherwise.
    static std::vector<std::filesystem::path> RootsOfBinary(const std::filesystem::path& binaryFolder,
                                                            const std::filesystem::path& installedRoot,
                                                            const std::filesystem::path& buildFolder,
                                                            std::vector<std::filesystem::path> buildRoots);

private:
    std::vector<std::filesystem::path> roots_;
};

} // namespace Platform
