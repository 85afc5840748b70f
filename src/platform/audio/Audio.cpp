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

bool FolderExists(std::string_view folder)
{
    // Trailing slashes go before the path check, so "Audio/Light/" is tested as "Audio/Light".
    while (folder.ends_with('/')) {
        folder.remove_suffix(1);
    }
    if (!AssetLibrary::IsSafeResourcePath(folder)) {
        return false;
    }
    for (const auto& root : Resources::Get().Library().Roots()) {
        std::error_code error;
        // With an error code, a root that is missing or cannot be read counts as not having the
        // folder instead of throwing.
        if (std::filesystem::is_directory(root / std::filesystem::path(std::string(folder)), error)) {
            return true;
        }
    }
    return false;
}

} // namespace

const std::vector<std::string>& Audio::ClipExtensions()
{
    // The browser build's clips are Ogg Vorbis (libsndfile reads both).
    static const std::vector<std::string> extensions{"wav", "ogg"};
    return extensions;
}

Audio::Audio()
    : output_(std::make_unique<SilentAudioOutput>(engine_.Renderer())),
      hook_(Platform::Engine::Get().AddFrameHook(FramePhase::EndOfFrame, [this] { EndOfFrame(); })),
      loadHook_(Platform::Engine::Get().AddFrameHook(FramePhase::BeforeStart, [this] { DeliverLoads(); })),
      // Again after the updates: a load started by a scene built this frame, whose clips are all read
      // already, is playable before the scene's first frame is drawn.
      lateLoadHook_(Platform::Engine::Get().AddFrameHook(FramePhase::AfterUpdate, [this] { DeliverLoads(); }))
{
    // A clip read while the loop rests wakes it, so the notes are playable as soon as they are read.
    loader_.SetResultNotice([&engine = Platform::Engine::Get()] { engine.Wake(); });
}

Audio::~Audio()
{
    if (Platform::Engine::Exists()) {
        Platform::Engine::Get().RemoveFrameHook(hook_);
        Platform::Engine::Get().RemoveFrameHook(loadHook_);
        Platform::Engine::Get().RemoveFrameHook(lateLoadHook_);
    }
    output_.reset();
}

void Audio::Attach(std::unique_ptr<AudioOutput> output)
{
    if (!output) {
        Detach();
        return;
    }
    // The old output is destroyed while output_ is empty, before the new one takes its place.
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
    // At a fixed rate of 50 a frame asks for 0.02 seconds of sound, whatever time it really took.
    const double seconds =
        frames.FixedFrameRate() > 0 ? 1.0 / frames.FixedFrameRate() : static_cast<double>(frames.DeltaTime());
    // Publishes the frame's commands first, so that the mixing below already applies them.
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
    // Failures are not remembered: a path that was missing or unreadable is looked up again on the
    // next call.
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
        // A clip that fails to load is left out, so the result can be shorter than the listing.
        if (auto clip = LoadClip(path)) {
            clips.push_back(std::move(clip));
        }
    }
    return clips;
}

Audio::BackgroundLoad Audio::LoadClipsInBackground(std::string_view folder, ClipArrival arrival)
{
    if (!FolderExists(folder)) {
        return {};
    }
    PendingLoad load;
    load.arrival = std::move(arrival);
    load.paths = Resources::ListFolder(folder, ClipExtensions());
    load.clips.resize(load.paths.size());
    load.ready.resize(load.paths.size());
    std::vector<std::string> files;
    std::vector<std::size_t> prefetched;
    for (std::size_t i = 0; i < load.paths.size(); ++i) {
        if (auto it = clips_.find(load.paths[i]); it != clips_.end()) {
            load.clips[i] = it->second;
            load.ready[i] = true;
        } else if (prefetching_.contains(load.paths[i])) {
            prefetched.push_back(i);
        } else if (const auto file = Resources::FindFile(load.paths[i], ClipExtensions())) {
            files.push_back(file->string());
            load.slots.push_back(i);
        } else {
            load.ready[i] = true; // gone since the listing
        }
    }
    // The loader numbers the files it reads; the slots map them back to the folder's order. With nothing
    // to read the load is finished now: its clips go out as soon as the ones still being read come.
    load.finished = files.empty();
    const std::uint64_t id = loader_.Load(std::move(files));
    for (const std::size_t slot : prefetched) {
        prefetching_.find(load.paths[slot])->second.push_back({id, slot});
    }
    BackgroundLoad started{id, load.paths};
    loads_.emplace(id, std::move(load));
    return started;
}

void Audio::Prefetch(std::string_view folder)
{
    if (!FolderExists(folder)) {
        return;
    }
    std::vector<std::string> paths;
    std::vector<std::string> files;
    for (std::string& path : Resources::ListFolder(folder, ClipExtensions())) {
        if (clips_.contains(path) || prefetching_.contains(path)) {
            continue;
        }
        if (const auto file = Resources::FindFile(path, ClipExtensions())) {
            files.push_back(file->string());
            prefetching_.emplace(path, std::vector<Waiter>{});
            paths.push_back(std::move(path));
        }
    }
    if (!files.empty()) {
        prefetches_.emplace(loader_.Load(std::move(files)), std::move(paths));
    }
}

void Audio::TakePrefetched(ClipLoader::Result& result)
{
    auto prefetch = prefetches_.find(result.job);
    if (result.last) {
        prefetches_.erase(prefetch);
        return;
    }
    const std::string& path = prefetch->second[result.index];
    std::shared_ptr<const AudioClip> clip;
    if (result.clip) {
        clip = clips_.emplace(path, std::move(result.clip)).first->second;
    } else {
        Log::Error("Cannot read sound clip " + result.error);
    }
    auto waiting = prefetching_.extract(path);
    if (!waiting) {
        return;
    }
    for (const Waiter& waiter : waiting.mapped()) {
        // A waiting load may have been cancelled, or cancelled by an earlier delivery.
        if (auto load = loads_.find(waiter.load); load != loads_.end()) {
            load->second.clips[waiter.slot] = clip;
            load->second.ready[waiter.slot] = true;
            Deliver(waiter.load);
        }
    }
}

void Audio::CancelLoad(std::uint64_t id)
{
    // Results of this load that still come in find no entry in DeliverLoads and are dropped. An id
    // that is unknown or already finished does nothing.
    if (loads_.erase(id) > 0) {
        loader_.Cancel(id);
    }
}

void Audio::FinishBackgroundLoads()
{
    while (!loads_.empty() || !prefetches_.empty()) {
        loader_.Wait();
        DeliverLoads();
    }
}

void Audio::DeliverLoads()
{
    loader_.TakeResults(results_);
    for (ClipLoader::Result& result : results_) {
        if (prefetches_.contains(result.job)) {
            TakePrefetched(result);
            continue;
        }
        auto load = loads_.find(result.job);
        if (load == loads_.end()) {
            continue; // cancelled
        }
        PendingLoad& pending = load->second;
        if (result.last) {
            // Slots waiting for a prefetch are not this job's: they are ready when it brings them.
            for (const std::size_t slot : pending.slots) {
                pending.ready[slot] = true;
            }
            pending.finished = true;
        } else {
            const std::size_t slot = pending.slots[result.index];
            if (result.clip) {
                // Another load may have read the same file meanwhile: the first one read is shared.
                pending.clips[slot] = clips_.emplace(pending.paths[slot], std::move(result.clip)).first->second;
            } else {
                Log::Error("Cannot read sound clip " + result.error);
            }
            pending.ready[slot] = true;
        }
        Deliver(result.job);
    }
    results_.clear();
    // Loads with nothing of their own to read have no result to wait for.
    readyLoads_.clear();
    for (const auto& [id, pending] : loads_) {
        if (pending.finished) {
            readyLoads_.push_back(id);
        }
    }
    for (const std::uint64_t id : readyLoads_) {
        Deliver(id);
    }
}

// If slots 0 and 2 are ready but 1 is not, only 0 is handed over; when 1 comes in, 1 and 2 follow
// in the same call.
void Audio::Deliver(std::uint64_t id)
{
    for (;;) {
        auto load = loads_.find(id);
        if (load == loads_.end()) {
            return;
        }
        PendingLoad& pending = load->second;
        if (pending.delivered < pending.paths.size()) {
            const std::size_t slot = pending.delivered;
            if (!pending.ready[slot]) {
                return;
            }
            // Counted before the callback runs, because the callback may erase the load that
            // pending refers to.
            ++pending.delivered;
            if (const auto clip = std::move(pending.clips[slot])) {
                // The callback may cancel this load or start others: looked up again each time.
                const ClipArrival arrival = pending.arrival;
                arrival(clip);
            }
            continue;
        }
        // Every clip is out, but the loader's last result has yet to come; the call it triggers
        // sends the end.
        if (!pending.finished) {
            return;
        }
        // The callback is taken out and the load erased first, so the final call can start or
        // cancel loads without touching this entry.
        const ClipArrival arrival = std::move(pending.arrival);
        loads_.erase(load);
        arrival(nullptr);
        return;
    }
}

int Audio::UnloadUnused()
{
    // A count of 1 means that only clips_ holds the clip. One that the engine retains for a voice,
    // or that waits in a pending load, has a higher count and stays.
    return static_cast<int>(std::erase_if(clips_, [](const auto& entry) { return entry.second.use_count() == 1; }));
}

std::size_t Audio::LoadedClipBytes() const
{
    std::size_t bytes = 0;
    for (const auto& [path, clip] : clips_) {
        // One second of stereo at 48000 Hz adds 192000 bytes.
        bytes += clip->Bytes();
    }
    return bytes;
}

} // namespace Platform
