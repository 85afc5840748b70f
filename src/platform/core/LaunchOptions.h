#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

/// The command-line flags of the binary.
struct LaunchOptions {
    int width = 1280;
    int height = 720;
    bool sizeGiven = false; // --size was on the command line
    std::string dataDir;    // empty: the user's data folder
    std::string assetsDir;  // empty: beside the binary
    int audioBufferFrames = 256;
    std::string audio = "sdl";     // sdl | jack
    std::string renderer = "auto"; // auto | accelerated | software
    std::string ads = "none";      // none | demo
    std::string logFile;
    bool headless = false;
    std::string script;
    double fps = 60;
    std::optional<std::uint32_t> seed;
    std::string recordWav;
    std::string screenshotDir;
    std::string takesDir; // empty: the user's music folder
    std::string midi;     // auto | jack | alsa | none; empty: auto in a window, none headless
    std::string midiName = "Quorvel Guitar";
    bool verbose = false; // debug lines on stderr and in the log
    bool help = false;
    bool version = false;

    /// Parses argv; on a bad flag returns nullopt and sets `error`.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};

} // namespace Platform
