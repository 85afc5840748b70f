#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

// Shared by the fuzz targets: the input as text, one engine for the whole run, and a property check
// that stops the run (so libFuzzer keeps the input) when a property does not hold.
namespace FuzzSupport {

inline std::string_view Text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

/// A headless engine for the readers that reach engine services (the store, the resources, the log),
/// made once; the log stays off stderr, since bad input is expected to be logged.
inline Platform::Engine& Engine()
{
    static const auto engine = [] {
        Platform::Log::SetEchoToStderr(false);
        return std::make_unique<Platform::Engine>();
    }();
    return *engine;
}

/// A folder of this process on a memory file system when there is one: the store syncs every save.
inline const std::filesystem::path& ScratchFolder()
{
    static const std::filesystem::path folder = [] {
        const std::filesystem::path shm = "/dev/shm";
        const auto base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        auto path = base / ("quorvel-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

[[noreturn]] inline void Fail(const char* property, const std::string& detail)
{
    std::fprintf(stderr, "property failed: %s\n%s\n", property, detail.c_str());
    std::abort();
}

inline void Check(bool holds, const char* property, const std::string& detail = {})
{
    if (!holds) {
        Fail(property, detail);
    }
}

} // namespace FuzzSupport
