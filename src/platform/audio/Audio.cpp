#include "platform/audio/Audio.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Platform {

namespace {

const std::vector<std::string>& ClipExtensions()
{
    static const std::vector<std::string> extensions{"wav"};
    return extensions;
}

bool FolderExists(std::string_view folder)
{
    while (folder.ends_with('/')) {
        folder.remove_suffix(1);
    }
    if (!AssetLibrary::IsSafeResourcePath(folder)) {
        return false;
    }
    for (const auto& root : Resources::Get().Library().Roots()) {
        std::error_code error;
        if (std::filesystem::is_directory(root / std::filesystem::path(std::string(folder)), error)) {
            return true;
        }
    }
    return false;
}

} // namespace

Audio::Audio()
    : output_(std::make_unique<SilentAudioOutput>(engine_.Renderer())),
      hook_(Platform::Engine::Get().AddFrameHook(FramePhase::EndOfFrame, [this] { EndOfFrame(); }))
{ }

Audio::~Audio()
{
    if (Platform::Engine::Exists()) {
        Platform::Engine::Get().RemoveFrameHook(hook_);
    }
    output_.reset();
}

void Audio::Attach(std::unique_ptr<AudioOutput> output)
{
    if (!output) {
        Detach();
        return;
    }
    output_.reset();
    output_ = std::move(output);
    attached_ = true;
}

void Audio::Detach()
{
    output_.reset();
    output_ = std::make_unique<SilentAudioOutput>(engine_.Renderer());
    attached_ = false;
}

void Audio::EndOfFrame()
{
    // On a fixed clock every frame lasts exactly one period; otherwise the time since the last frame.
    const auto& frames = Platform::Engine::Get();
    const double seconds =
        frames.FixedFrameRate() > 0 ? 1.0 / frames.FixedFrameRate() : static_cast<double>(frames.DeltaTime());
    engine_.Update();
    output_->EndOfFrame(seconds);
    // Takes in at once what this frame's mixing reported (plays that ended), not a frame later.
    engine_.Update();
}

std::shared_ptr<const AudioClip> Audio::LoadClip(std::string_view path)
{
    if (auto it = clips_.find(path); it != clips_.end()) {
        return it->second;
    }
    const auto file = Resources::FindFile(path, ClipExtensions());
    if (!file) {
        return nullptr;
    }
    std::string error;
    auto clip = AudioClip::Load(file->string(), error);
    if (!clip) {
        Log::Error("Cannot read sound clip " + file->string() + ": " + error);
        return nullptr;
    }
    clips_.emplace(std::string(path), clip);
    return clip;
}

std::optional<std::vector<std::shared_ptr<const AudioClip>>> Audio::LoadClips(std::string_view folder)
{
    if (!FolderExists(folder)) {
        return std::nullopt;
    }
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (const std::string& path : Resources::ListFolder(folder, ClipExtensions())) {
        if (auto clip = LoadClip(path)) {
            clips.push_back(std::move(clip));
        }
    }
    return clips;
}

int Audio::UnloadUnused()
{
    return static_cast<int>(std::erase_if(clips_, [](const auto& entry) { return entry.second.use_count() == 1; }));
}

std::size_t Audio::LoadedClipBytes() const
{
    std::size_t bytes = 0;
    for (const auto& [path, clip] : clips_) {
        bytes += clip->Bytes();
    }
    return bytes;
}

} // namespace Platform
