/*
 * Maps extensionless resource paths to files under an ordered list of roots, and reads or lists
 * them. FindFile checks the path before it touches the disk, then probes root by root, and
 * LoadText builds on it. ListFolder applies the same path check but merges the matches of all
 * roots. The root list is set at construction, and RootsOfBinary can work it out beforehand.
 */
#include "platform/io/AssetLibrary.h"

#include "platform/core/Log.h"
#include "platform/core/Utf8Text.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

namespace Platform {

namespace fs = std::filesystem;

namespace {

bool IsRegularFile(const fs::path& path)
{
    // With an error code the query does not throw: a path that cannot be examined counts as no
    // regular file.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The extension of `fileName` among `extensions`, matched exactly after the last dot of a longer name.
std::optional<std::string_view> MatchingExtension(std::string_view fileName, const std::vector<std::string>& extensions)
{
    for (const auto& extension : extensions) {
        // The size test demands a stem before the dot: "a.xml" matches "xml", but ".xml" does not.
        if (fileName.size() > extension.size() + 1 && fileName.ends_with(extension) &&
            fileName[fileName.size() - extension.size() - 1] == '.') {
            return extension;
        }
    }
    return std::nullopt;
}

} // namespace

AssetLibrary::AssetLibrary(std::vector<fs::path> roots) : roots_(std::move(roots)) { }

const std::vector<std::string>& AssetLibrary::KnownExtensions()
{
    static const std::vector<std::string> extensions{"xml", "txt", "wav", "ogg", "svg", "png", "ttf"};
    return extensions;
}

bool AssetLibrary::IsSafeResourcePath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // The bound is inclusive so that a trailing slash is caught: for "a/" the second pass starts
    // at 2, the size, and finds an empty part. For "a" the start also becomes 2, past the size of
    // 1, and the loop ends.
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const auto part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::vector<fs::path> AssetLibrary::RootsOfBinary(const fs::path& binaryFolder, const fs::path& installedRoot,
                                                  const fs::path& buildFolder, std::vector<fs::path> buildRoots)
{
    // Only the build folder itself falls back to the trees it was built from, so an installed binary
    // never quietly reads a build tree that happens to be on the machine.
    std::error_code error;
    // If the comparison fails, for instance because the build folder does not exist, the result is
    // false and the installed folder is tried.
    if (fs::equivalent(binaryFolder, buildFolder, error)) {
        return buildRoots;
    }
    // The ".." parts are resolved in the text alone: "/opt/x/bin" with "../share/app" gives
    // "/opt/x/share/app".
    const auto installed = (binaryFolder / installedRoot).lexically_normal();
    if (fs::is_directory(installed, error)) {
        return {installed};
    }
    return {};
}

std::optional<fs::path> AssetLibrary::FindFile(std::string_view path, const std::vector<std::string>& extensions) const
{
    if (!IsSafeResourcePath(path)) {
        return std::nullopt;
    }
    const fs::path relative{std::string(path)};
    // Roots are the outer loop, so a file in an earlier root wins even if a later root has one
    // with a preferred extension.
    for (const auto& root : roots_) {
        for (const auto& extension : extensions) {
            // Appending (not replacing) keeps stems that hold dots, such as "E2.5".
            auto candidate = root / relative;
            candidate += "." + extension;
            if (IsRegularFile(candidate)) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> AssetLibrary::LoadText(std::string_view path) const
{
    const auto file = FindFile(path);
    if (!file) {
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in.is_open()) {
        Log::Error("Cannot read resource file: " + file->string());
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (std::string_view(text).starts_with(Utf8Text::ByteOrderMark)) {
        text.erase(0, Utf8Text::ByteOrderMark.size());
    }
    return text;
}

std::vector<std::string> AssetLibrary::ListFolder(std::string_view folder,
                                                  const std::vector<std::string>& extensions) const
{
    // Trailing slashes go first, since the path check would refuse the empty part they leave.
    while (folder.ends_with('/')) {
        folder.remove_suffix(1);
    }
    if (!folder.empty() && !IsSafeResourcePath(folder)) {
        return {};
    }
    // The set both sorts the stems and drops repeats, so "a.xml" and "a.txt", or one name in two
    // roots, give a single "a".
    std::set<std::string> stems;
    for (const auto& root : roots_) {
        const auto directory = folder.empty() ? root : root / fs::path(std::string(folder));
        std::error_code error;
        // A folder missing from one root sets the error and ends only this loop; the other roots
        // are still listed.
        for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
            if (!IsRegularFile(it->path())) {
                continue;
            }
            const auto name = it->path().filename().string();
            if (const auto extension = MatchingExtension(name, extensions)) {
                // Cuts the extension and its dot: "E2.5.xml" has 8 characters, and 8 - 3 - 1 keeps
                // the 4 of "E2.5".
                stems.insert(name.substr(0, name.size() - extension->size() - 1));
            }
        }
    }
    std::vector<std::string> paths;
    paths.reserve(stems.size());
    for (const auto& stem : stems) {
        paths.push_back(folder.empty() ? stem : std::string(folder) + "/" + stem);
    }
    return paths;
}

} // namespace Platform
