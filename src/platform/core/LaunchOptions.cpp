#include "platform/core/LaunchOptions.h"

#include "platform/core/DecimalText.h"
#include "platform/core/Screen.h"

#include <charconv>
#include <cstdlib>
#include <type_traits>

namespace Platform {

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    if constexpr (std::is_floating_point_v<T>) {
        return DecimalText::Read(text.data(), end, out) == end;
    } else {
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}

bool ParseSize(const std::string& text, int& width, int& height)
{
    const auto x = text.find('x');
    return x != std::string::npos && ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) &&
        width > 0 && height > 0 && width <= Screen::MaxSide && height <= Screen::MaxSide;
}

} // namespace

std::string LaunchOptions::Usage()
{
    return "usage: quorvel-guitar [options]\n"
           "  --size WxH             window size in pixels (default 1280x720, a landscape phone shape)\n"
           "  --data-dir DIR         where settings and chords are stored (default $XDG_DATA_HOME/quorvel-guitar)\n"
           "  --assets DIR           the assets folder (default share/quorvel-guitar in the binary's prefix)\n"
           "  --audio-buffer FRAMES  audio buffer size in frames (default 256)\n"
           "  --ads none|demo        advertising service: none, or a demo that reserves a banner strip\n"
           "  --log FILE             also write the log to FILE\n"
           "  --verbose              also log debug lines (button names, pop-up answers, vibrations)\n"
           "  --headless             no window and no sound device, on a fixed clock\n"
           "  --script FILE          with --headless: play a script of commands\n"
           "  --fps N                frames per second of the headless clock (default 60)\n"
           "  --seed N               seed the random numbers, for repeatable runs\n"
           "  --record OUT.wav       with --headless: write what a listener would have heard\n"
           "  --screenshot-dir DIR   where the script's screenshot NAME saves NAME.png\n"
           "  --takes-dir DIR        where the record button keeps takes (default: Music/Quorvel Guitar)\n"
           "  --help, --version      print this list, or the version\n";
}

std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& args, std::string& error)
{
    LaunchOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else if (flag == "--version") {
            options.version = true;
        } else if (flag == "--verbose") {
            options.verbose = true;
        } else if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--size") {
            if (!value(text) || !ParseSize(text, options.width, options.height)) {
                error = error.empty()
                    ? "--size wants WIDTHxHEIGHT, each from 1 to " + std::to_string(Screen::MaxSide) + ", got " + text
                    : error;
                return std::nullopt;
            }
            options.sizeGiven = true;
        } else if (flag == "--data-dir") {
            if (!value(options.dataDir))
                return std::nullopt;
            // An empty folder name would quietly mean the user's own data folder.
            if (options.dataDir.empty()) {
                error = "--data-dir wants a folder, got an empty text";
                return std::nullopt;
            }
        } else if (flag == "--assets") {
            if (!value(options.assetsDir))
                return std::nullopt;
        } else if (flag == "--audio-buffer") {
            if (!value(text) || !ParseNumber(text, options.audioBufferFrames) || options.audioBufferFrames < 16 ||
                options.audioBufferFrames > 8192) {
                error = error.empty() ? "--audio-buffer wants a frame count from 16 to 8192, got " + text : error;
                return std::nullopt;
            }
        } else if (flag == "--ads") {
            if (!value(options.ads) || (options.ads != "none" && options.ads != "demo")) {
                error = error.empty() ? "--ads wants none or demo, got " + options.ads : error;
                return std::nullopt;
            }
        } else if (flag == "--log") {
            if (!value(options.logFile))
                return std::nullopt;
        } else if (flag == "--script") {
            if (!value(options.script))
                return std::nullopt;
        } else if (flag == "--fps") {
            if (!value(text) || !ParseNumber(text, options.fps) || options.fps <= 0 || options.fps > 1000) {
                error = error.empty() ? "--fps wants a rate from 1 to 1000, got " + text : error;
                return std::nullopt;
            }
        } else if (flag == "--seed") {
            std::uint32_t seed = 0;
            if (!value(text) || !ParseNumber(text, seed)) {
                error = error.empty() ? "--seed wants a whole number, got " + text : error;
                return std::nullopt;
            }
            options.seed = seed;
        } else if (flag == "--record") {
            if (!value(options.recordWav))
                return std::nullopt;
        } else if (flag == "--screenshot-dir") {
            if (!value(options.screenshotDir))
                return std::nullopt;
        } else if (flag == "--takes-dir") {
            if (!value(options.takesDir))
                return std::nullopt;
            if (options.takesDir.empty()) {
                error = "--takes-dir wants a folder";
                return std::nullopt;
            }
        } else {
            error = "unknown option: " + flag;
            return std::nullopt;
        }
    }
    if (!options.script.empty() && !options.headless) {
        error = "--script runs only with --headless";
        return std::nullopt;
    }
    return options;
}

} // namespace Platform
