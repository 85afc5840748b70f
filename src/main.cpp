#include "audio/GuitarAudioManager.h"
#include "content/Content.h"
#include "content/scenes/DemoBanner.h"
#include "instrument/MidiSession.h"
#include "instrument/TakeSession.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/LaunchOptions.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Utf8Text.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/OfflineAudioOutput.h"
#include "platform/headless/Script.h"
#include "platform/headless/SoftwareRenderer.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/Resources.h"
#include "platform/jack/JackAudioOutput.h"
#include "platform/sdl/WindowFrontEnd.h"
#include "platform/sdl/WindowState.h"

#include <filesystem>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

namespace {

/// Pictures come and go in blocks of megabytes (rasters, the renderer's copies of them) whenever the
/// window changes size. The allocator would by default raise its threshold for mapping a block of its
/// own to the largest block freed, so later ones come from the heap and stay resident there, scattered
/// among small ones, once freed: a fixed threshold hands each large block back when it goes.
void ReturnLargeBlocksWhenFreed()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

std::filesystem::path ExecutableFolder()
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

/// Committed assets come first, then the ones generated in the build tree. An installed binary reads
/// them from its own prefix, wherever that was moved.
std::vector<std::filesystem::path> AssetRoots(const Platform::LaunchOptions& options)
{
    if (!options.assetsDir.empty()) {
        return {options.assetsDir};
    }
    return Platform::AssetLibrary::RootsOfBinary(ExecutableFolder(), QUORVEL_INSTALLED_ASSETS, QUORVEL_BUILD_FOLDER,
                                                 {QUORVEL_SOURCE_ASSETS, QUORVEL_GENERATED_ASSETS});
}

/// The data every start loads; without it the app would open silent and empty. Empty when all is there.
std::string MissingAssets()
{
    std::string missing;
    for (const char* path : {"Xml/ChordDefs", "Xml/Strumming/StrummingDefs", "LocalizedResorces/Strings/English"}) {
        if (!Platform::Resources::LoadText(path)) {
            missing += std::string(missing.empty() ? "" : ", ") + path;
        }
    }
    return missing;
}

/// Why the data folder can never hold the store ("is a file"), or empty. The folder itself may be
/// missing: the first save makes it.
std::string DataDirProblem(const std::string& folder)
{
    if (folder.empty()) {
        return {};
    }
    std::error_code error;
    const auto whole = std::filesystem::absolute(folder, error);
    for (auto at = whole; !error && !at.empty(); at = at.parent_path()) {
        const auto status = std::filesystem::status(at, error);
        if (status.type() == std::filesystem::file_type::not_found) {
            error.clear();
            if (at == at.parent_path()) {
                break;
            }
            continue;
        }
        if (error || std::filesystem::is_directory(status)) {
            return {};
        }
        return at == whole ? "is a file" : "is inside a file, " + Platform::Utf8Text::Escaped(at.string());
    }
    return {};
}

bool TakesScreenshots(const Platform::Script& script)
{
    for (const auto& command : script.Commands()) {
        if (command.kind == Platform::ScriptCommand::Kind::Screenshot) {
            return true;
        }
    }
    return false;
}

int RunHeadless(Platform::Engine& engine, const Platform::LaunchOptions& options)
{
    engine.SetFixedFrameRate(options.fps);
    // Mixed in step with the fixed clock; a --record that cannot be written stops the run, since its
    // caller wants the sound.
    if (!Platform::OfflineAudioOutput::Attach(options.audioBufferFrames, options.recordWav)) {
        return 2;
    }
    if (options.script.empty()) {
        engine.RunFor(1.0);
        return 0;
    }
    // A folder opens as an empty stream, which would run as an empty script.
    std::ifstream file(options.script);
    if (std::filesystem::is_directory(options.script) || !file) {
        Platform::Log::Error("Cannot read script: " + Platform::Utf8Text::Escaped(options.script) +
                             (std::filesystem::is_directory(options.script) ? " is a folder" : ""));
        return 2;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    auto script = Platform::Script::Parse(text.str(), error, options.fps);
    if (!script) {
        Platform::Log::Error("Bad script " + Platform::Utf8Text::Escaped(options.script) + ": " + error);
        return 2;
    }
    Platform::HeadlessRunner runner(engine, options.height);
    runner.SetScreenshotDir(options.screenshotDir);
    // Software drawing is slow, so a frame is drawn only when the script asks to see it: the state
    // after the last frame is what that frame showed.
    std::unique_ptr<Platform::SoftwareRenderer> renderer;
    if (TakesScreenshots(*script)) {
        renderer = std::make_unique<Platform::SoftwareRenderer>(false);
        runner.SetScreenshotFunction([&renderer](const std::string& path) {
            renderer->Render();
            return renderer->SavePng(path);
        });
    }
    engine.RunFrames(1); // the start scene loads in the first frame
    return runner.Run(*script) ? 0 : 1;
}

/// The window opens where it was last closed, unless --size says how big it must be.
Platform::WindowSettings WindowSettingsFor(const Platform::LaunchOptions& options)
{
    using Value = Platform::WindowState::Value;
    const auto state = Platform::WindowState::Load();
    Platform::WindowSettings settings;
    settings.width = options.sizeGiven ? options.width : state.Get(Value::Width);
    settings.height = options.sizeGiven ? options.height : state.Get(Value::Height);
    settings.placed = state.Get(Value::Placed) != 0;
    settings.x = state.Get(Value::X);
    settings.y = state.Get(Value::Y);
    settings.maximized = !options.sizeGiven && state.Get(Value::Maximized) != 0;
    settings.fullScreen = !options.sizeGiven && state.Get(Value::FullScreen) != 0;
    settings.iconSvg = Platform::Resources::LoadText("Sprites/Shell/Logo").value_or("");
    settings.renderer = options.renderer == "accelerated" ? Platform::WindowRenderer::Accelerated
        : options.renderer == "software"                  ? Platform::WindowRenderer::Software
                                                          : Platform::WindowRenderer::Automatic;
    return settings;
}

int RunWindow(Platform::Engine& engine, const Platform::LaunchOptions& options)
{
    return Platform::WindowFrontEnd::Run(engine, WindowSettingsFor(options), options.audioBufferFrames);
}

} // namespace

int main(int argc, char** argv)
{
    ReturnLargeBlocksWhenFreed();
    std::string error;
    auto parsed = Platform::LaunchOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::cerr << "quorvel-guitar: " << error << "\n" << Platform::LaunchOptions::Usage();
        return 2;
    }
    const Platform::LaunchOptions& options = *parsed;
    if (options.help) {
        std::cout << Platform::LaunchOptions::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << "quorvel-guitar " << QUORVEL_VERSION << "\n";
        return 0;
    }

    Platform::Log::SetShowDebug(options.verbose);
    std::unique_ptr<Platform::LogFile> logFile;
    if (!options.logFile.empty()) {
        logFile = std::make_unique<Platform::LogFile>(options.logFile);
        // Whoever asked for the log wants it: a run that cannot keep it is refused.
        if (!logFile->IsOpen()) {
            std::cerr << "quorvel-guitar: cannot write the log to " << Platform::Utf8Text::Escaped(options.logFile)
                      << "\n";
            return 2;
        }
    }
    if (const auto problem = DataDirProblem(options.dataDir); !problem.empty()) {
        std::cerr << "quorvel-guitar: --data-dir " << Platform::Utf8Text::Escaped(options.dataDir) << " " << problem
                  << "\n";
        return 2;
    }

    auto roots = AssetRoots(options);
    if (roots.empty()) {
        const auto expected = (ExecutableFolder() / QUORVEL_INSTALLED_ASSETS).lexically_normal();
        Platform::Log::Error("No assets in " + expected.string() + " (give --assets DIR)");
        return 1;
    }

    if (options.headless) {
        // Before anything can start SDL: no display, no sound device.
        Platform::SoftwareRenderer::UseDummyDrivers();
    }
    Platform::Engine engine;
    if (options.seed) {
        engine.Rng().Seed(*options.seed);
    }
    Platform::Screen::Get().SetSize(options.width, options.height);
    std::string searched;
    for (const auto& root : roots) {
        searched += (searched.empty() ? "" : ", ") + root.string();
    }
    Platform::Resources::Get().SetRoots(std::move(roots));
    if (const auto missing = MissingAssets(); !missing.empty()) {
        std::cerr << "quorvel-guitar: the assets are not there (looked for " << missing << " in " << searched << ")\n";
        return 2;
    }
    if (!options.headless) {
        // Sound packages load on the loader thread, so a play scene shows at once, and the first ones are
        // read while the window opens; headless runs load at once and stay deterministic.
        Platform::Audio::Get().SetLoadInBackground(true);
        Quorvel::Guitar::GuitarAudioManager::PrefetchStartSounds();
    }
    Platform::PlayerPrefs::Get().Open(options.dataDir.empty() ? Platform::KeyValueStore::DefaultDataDirectory()
                                                              : std::filesystem::path(options.dataDir));
    if (const auto* store = Platform::PlayerPrefs::Get().Store(); store && store->FoundNoFile()) {
        // Every first start is like this: nothing to warn about.
        Platform::Log::Info("No saved settings in " + store->FilePath().parent_path().string() +
                            " yet: starting with the defaults");
    }
    Quorvel::Instrument::TakeSession::Get().SetFolder(options.takesDir);
    if (!options.headless && options.audio == "jack") {
        // Before the MIDI ports: the sound's client carries the MIDI output, on the sound's frames, when
        // MIDI goes to JACK too. Without the server the sound device plays instead (the warning says why).
        const bool midiOnJack = options.midi.empty() || options.midi == "auto" || options.midi == "jack";
        Platform::JackAudioOutput::Attach(options.midiName, midiOnJack);
    }
    if (options.headless) {
        Quorvel::Instrument::MidiSession::Get().Open(options.midi, true, options.midiName);
    } else {
        Quorvel::Instrument::MidiSession::Get().OpenAfterStart(options.midi, options.midiName);
    }
    Quorvel::Content::RegisterAll(engine);
    if (options.ads == "demo") {
        Quorvel::Content::InstallDemoAdvertising(engine);
    }
    engine.LoadScene(Quorvel::Content::StartScene());

    if (options.headless) {
        return RunHeadless(engine, options);
    }
    return RunWindow(engine, options);
}
