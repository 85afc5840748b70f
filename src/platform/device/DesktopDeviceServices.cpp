/*
 * Reads the total memory once, at construction, and passes links to the installed handler.
 * ParseMemInfoTotalMb works on text alone and answers nullopt for what it cannot use, on which
 * ReadSystemMemoryMb turns to sysconf. Both routes convert bytes through the same capped helper.
 * Addresses that the handler refuses gather in failedLinks_ until TakeFailedLinks empties it.
 */
#include "platform/device/DesktopDeviceServices.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>

#include <unistd.h>

namespace Platform {

namespace {

int MegabytesFromBytes(std::uint64_t bytes)
{
    const std::uint64_t megabytes = bytes / (1024 * 1024);
    // Capped before the cast, as a larger count would not fit an int.
    return static_cast<int>(std::min<std::uint64_t>(megabytes, std::numeric_limits<int>::max()));
}

} // namespace

DesktopDeviceServices::DesktopDeviceServices() : systemMemoryMb_(ReadSystemMemoryMb()) { }

void DesktopDeviceServices::Vibrate() { Log::Debug("Vibrate"); }

void DesktopDeviceServices::OpenURL(std::string_view url)
{
    if (!openUrl_) {
        Log::Info("Open link: " + std::string(url));
        return;
    }
    if (!openUrl_(url)) {
        Log::Warning("Could not open link: " + std::string(url));
        failedLinks_.emplace_back(url);
    }
}

// The first line with the label decides: "MemTotal: 16384000 kB" gives 16000, while a malformed
// number or another unit ends the search with nullopt.
std::optional<int> DesktopDeviceServices::ParseMemInfoTotalMb(std::string_view memInfo)
{
    constexpr std::string_view label = "MemTotal:";
    std::size_t lineStart = 0;
    while (lineStart < memInfo.size()) {
        auto lineEnd = memInfo.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = memInfo.size();
        }
        auto line = memInfo.substr(lineStart, lineEnd - lineStart);
        // Advanced before the label test, so that `continue` moves on to the next line.
        lineStart = lineEnd + 1;
        if (!line.starts_with(label)) {
            continue;
        }
        line.remove_prefix(label.size());
        // With nothing but blanks left the search returns npos; the min turns that into the line's
        // size, the most remove_prefix may take.
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        std::uint64_t kilobytes = 0;
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), kilobytes);
        if (error != std::errc{} || end == line.data()) {
            return std::nullopt;
        }
        auto unit = line.substr(static_cast<std::size_t>(end - line.data()));
        unit.remove_prefix(std::min(unit.find_first_not_of(" \t"), unit.size()));
        // For a blank unit npos + 1 wraps to 0, which leaves an empty string that the test below
        // rejects.
        unit = unit.substr(0, unit.find_last_not_of(" \t\r") + 1);
        if (unit != "kB") {
            return std::nullopt;
        }
        // Multiplying by 1024 would wrap around here, and the result would be capped to this value
        // anyway.
        if (kilobytes > std::numeric_limits<std::uint64_t>::max() / 1024) {
            return std::numeric_limits<int>::max();
        }
        return MegabytesFromBytes(kilobytes * 1024);
    }
    return std::nullopt;
}

int DesktopDeviceServices::ReadSystemMemoryMb()
{
    std::ifstream in("/proc/meminfo");
    if (in.is_open()) {
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (const auto megabytes = ParseMemInfoTotalMb(text)) {
            return *megabytes;
        }
    }
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf reports failure as -1, which must not reach the unsigned casts.
    if (pages > 0 && pageSize > 0) {
        return MegabytesFromBytes(static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize));
    }
    Log::Warning("Cannot tell the total system memory");
    return 0;
}

} // namespace Platform
