#include "platform/core/LaunchOptions.h"

#include "platform/core/DecimalText.h"
#include "platform/core/Screen.h"
#include "platform/core/Utf8Text.h"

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
           "  --audio sdl|jack       where the sound goes: the system's sound device, or ports of a JACK client "
           "(default sdl)\n"
           "  --renderer auto|accelerated|software  how the window draws: on the graphics card (OpenGL), on the "
           "CPU, or on the CPU where the display has no direct rendering (default auto)\n"
           "  --ads none|demo        advertising service: none, or a demo that reserves a banner strip\n"
           "  --log FILE             also write the log to FILE\n"
           "  --verbose              also log debug lines (button names, pop-up answers, vibrations)\n"
           "  --headless             no window and no sound device, on a fixed clock\n"
           "  --script FILE          with --headless: play a script of commands\n"
           "  --fps N                with --headless: whole frames per second of its clock, 1 to 1000 (default 60)\n"
           "  --seed N               seed the random numbers, for repeatable runs\n"
           "  --record OUT.wav       with --headless: write what a listener would have heard\n"
           "  --screenshot-dir DIR   with --headless: where the script's screenshot NAME saves NAME.png\n"
           "  --takes-dir DIR        where the record button keeps takes (default: Music/Quorvel Guitar)\n"
           "  --midi auto|jack|alsa|none  MIDI ports: JACK, the ALSA sequencer, the one there is, or none (default "
           "auto in a window, none headless)\n"
           "  --midi-name NAME       the MIDI client's name (default Quorvel Guitar)\n"
           "  --help, --version      print this list, or the version\n";
}

std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& args, std::string& error)
{
    LaunchOptions options;
    // The first flag given that only a headless run uses.
    std::string headlessOnly;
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
        // A file or folder named by an empty text would quietly mean the default, or nothing.
        auto path = [&](std::string& out, const char* what) {
            if (!value(out)) {
                return false;
            }
            if (out.empty()) {
                error = flag + " wants " + what + ", got an empty text";
                return false;
            }
            return true;
        };
        const auto shown = [](const std::string& text) { return Utf8Text::Escaped(text); };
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
                error = error.empty() ? "--size wants WIDTHxHEIGHT, each from 1 to " + std::to_string(Screen::MaxSide) +
                        ", got " + shown(text)
                                      : error;
                return std::nullopt;
            }
            options.sizeGiven = true;
        } else if (flag == "--data-dir") {
            if (!path(options.dataDir, "a folder"))
                return std::nullopt;
        } else if (flag == "--assets") {
            if (!path(options.assetsDir, "a folder"))
                return std::nullopt;
        } else if (flag == "--audio-buffer") {
            if (!value(text) || !ParseNumber(text, options.audioBufferFrames) || options.audioBufferFrames < 16 ||
                options.audioBufferFrames > 8192) {
                error =
                    error.empty() ? "--audio-buffer wants a frame count from 16 to 8192, got " + shown(text) : error;
                return std::nullopt;
            }
        } else if (flag == "--audio") {
            if (!value(options.audio))
                return std::nullopt;
#ifdef QUORVEL_HAS_MIDI
            if (options.audio != "sdl" && options.audio != "jack") {
                error = "--audio wants sdl or jack, got " + shown(options.audio);
#else
            if (options.audio != "sdl") {
                error = "--audio: this build has no JACK, so only sdl, got " + shown(options.audio);
#endif
                return std::nullopt;
            }
        } else if (flag == "--renderer") {
            if (!value(options.renderer) ||
                (options.renderer != "auto" && options.renderer != "accelerated" && options.renderer != "software")) {
                error = error.empty() ? "--renderer wants auto, accelerated or software, got " + shown(options.renderer)
                                      : error;
                return std::nullopt;
            }
        } else if (flag == "--ads") {
            if (!value(options.ads) || (options.ads != "none" && options.ads != "demo")) {
                error = error.empty() ? "--ads wants none or demo, got " + shown(options.ads) : error;
                return std::nullopt;
            }
        } else if (flag == "--log") {
            if (!path(options.logFile, "a file"))
                return std::nullopt;
        } else if (flag == "--script") {
            if (!path(options.script, "a file"))
                return std::nullopt;
        } else if (flag == "--fps") {
            // Whole frames a second: the clock's step and every frame count derive from it.
            int fps = 0;
            if (!value(text) || !ParseNumber(text, fps) || fps < 1 || fps > 1000) {
                error = error.empty() ? "--fps wants a whole number from 1 to 1000, got " + shown(text) : error;
                return std::nullopt;
            }
            options.fps = fps;
            headlessOnly = headlessOnly.empty() ? flag : headlessOnly;
        } else if (flag == "--seed") {
            std::uint32_t seed = 0;
            if (!value(text) || !ParseNumber(text, seed)) {
                error = error.empty() ? "--seed wants a whole number, got " + shown(text) : error;
                return std::nullopt;
            }
            options.seed = seed;
        } else if (flag == "--record") {
            if (!path(options.recordWav, "a file"))
                return std::nullopt;
            headlessOnly = headlessOnly.empty() ? flag : headlessOnly;
        } else if (flag == "--screenshot-dir") {
            if (!path(options.screenshotDir, "a folder"))
                return std::nullopt;
            headlessOnly = headlessOnly.empty() ? flag : headlessOnly;
        } else if (flag == "--takes-dir") {
            if (!path(options.takesDir, "a folder"))
                return std::nullopt;
        } else if (flag == "--midi") {
            if (!value(options.midi))
                return std::nullopt;
#ifdef QUORVEL_HAS_MIDI
            if (options.midi != "auto" && options.midi != "jack" && options.midi != "alsa" && options.midi != "none") {
                error = "--midi wants auto, jack, alsa or none, got " + shown(options.midi);
#else
            if (options.midi != "none") {
                error = "--midi: this build has no MIDI, so only none, got " + shown(options.midi);
#endif
                return std::nullopt;
            }
        } else if (flag == "--midi-name") {
            if (!path(options.midiName, "a name"))
                return std::nullopt;
        } else {
            error = "unknown option: " + shown(flag);
            return std::nullopt;
        }
    }
    if (!options.script.empty() && !options.headless) {
        error = "--script runs only with --headless";
        return std::nullopt;
    }
    // A headless run mixes on its own clock, to its recording: no server could play it.
    if (options.headless && options.audio == "jack") {
        error = "--audio jack runs only in a window";
        return std::nullopt;
    }
    // A headless run always draws into memory on the CPU.
    if (options.headless && options.renderer == "accelerated") {
        error = "--renderer accelerated runs only in a window";
        return std::nullopt;
    }
    // A window run would ignore them, run until closed and leave nothing behind.
    if (!headlessOnly.empty() && !options.headless) {
        error = headlessOnly + " runs only with --headless";
        return std::nullopt;
    }
    return options;
}

} // namespace Platform
