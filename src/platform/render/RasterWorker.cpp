/*
 * Passes pictures through two queues under one mutex: a request puts a job in jobs_, and the
 * worker loop takes the oldest, tries the disk cache, rasterizes and stores on a miss, and puts
 * the result in done_. A frame hook then empties done_ and matches results by id to waiting_,
 * which stays on the main thread and so needs no lock. Textures are held weakly there, so one may
 * go while its picture is being made; its raster is then freed.
 */
#include "platform/render/RasterWorker.h"

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

#include <SDL.h>

#include <algorithm>

namespace Platform {

RasterWorker::RasterWorker(RasterCache cache)
    : engine_(Engine::Get()),
      cache_(std::move(cache)),
      hook_(engine_.AddFrameHook(FramePhase::BeforeStart,
                                 [this] {
                                     // Runs before Deliver: a raster delivered at frame 1 moves to
                                     // givenBefore_ at frame 2 and is released at frame 3 if still
                                     // held.
                                     LetGoOfUndrawn();
                                     Deliver();
                                 })),
      thread_([this] { Run(); })
{ }

RasterWorker::~RasterWorker()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    changed_.notify_all();
    // Waits out a picture already being made; after it done_ is no longer shared and can be
    // emptied without the lock.
    thread_.join();
    for (Done& done : done_) {
        SDL_FreeSurface(done.raster);
    }
    engine_.RemoveFrameHook(hook_);
}

RasterWorker* RasterWorker::Find() { return Engine::Exists() ? Engine::Get().FindService<RasterWorker>() : nullptr; }

void RasterWorker::Request(const std::shared_ptr<Texture>& texture, std::shared_ptr<const std::string> svg, int width,
                           float scale)
{
    const std::uint64_t id = nextId_++;
    waiting_.push_back({id, texture, scale});
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back({id, std::move(svg), width});
    }
    changed_.notify_one();
}

void RasterWorker::LetGoOfUndrawn()
{
    // A raster a whole frame since did not draw (its screen went meanwhile, as the splash's does) is not
    // kept in memory for a later showing: it comes back from the cache when it is drawn.
    for (const auto& given : givenBefore_) {
        if (const auto texture = given.lock(); texture && texture->HoldsRaster()) {
            texture->ReleaseRaster();
        }
    }
    givenBefore_.clear();
    std::swap(givenBefore_, given_);
}

int RasterWorker::Deliver()
{
    {
        const std::lock_guard lock(mutex_);
        // taken_ is empty here, so the swap leaves done_ empty and holds the lock only briefly.
        std::swap(taken_, done_);
    }
    int delivered = 0;
    for (Done& done : taken_) {
        const auto it =
            std::find_if(waiting_.begin(), waiting_.end(), [&](const auto& entry) { return entry.id == done.id; });
        if (it == waiting_.end()) {
            SDL_FreeSurface(done.raster);
            continue;
        }
        const auto texture = it->texture.lock();
        const float scale = it->scale;
        // Erasing invalidates `it`, hence the copies of texture and scale above.
        waiting_.erase(it);
        if (!done.raster) {
            Log::Error("Cannot rasterize SVG: " + (texture ? texture->Name() : std::string("?")) + " (" + done.error +
                       ")");
        }
        if (texture) {
            // A failed picture is handed over too, as a null raster, and counts as delivered.
            texture->AcceptRaster(done.raster, scale);
            given_.push_back(texture);
            ++delivered;
        } else {
            SDL_FreeSurface(done.raster);
        }
    }
    taken_.clear();
    if (delivered > 0) {
        engine_.RequestFrame();
        if (waiting_.empty()) {
            Log::Info("Pictures ready");
        }
    }
    return delivered;
}

void RasterWorker::Finish()
{
    {
        std::unique_lock lock(mutex_);
        // The job in hand has already left jobs_, so an empty queue alone does not mean idle.
        idle_.wait(lock, [this] { return jobs_.empty() && !working_; });
    }
    Deliver();
}

void RasterWorker::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) {
            return;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        working_ = true;
        // Unlocked for the slow work, so requests and deliveries need not wait for it.
        lock.unlock();
        Done done{job.id, cache_.Load(*job.svg, job.width), {}};
        if (!done.raster) {
            done.raster = Texture::RasterizeSvg(*job.svg, job.width);
            if (done.raster) {
                cache_.Store(*job.svg, job.width, *done.raster);
            } else {
                // SDL keeps errors per thread, so the text must be read here.
                done.error = SDL_GetError();
            }
        }
        lock.lock();
        working_ = false;
        done_.push_back(std::move(done));
        if (jobs_.empty()) {
            idle_.notify_all();
        }
        // The engine's wake function only pushes an event, which is safe from here.
        engine_.Wake();
    }
}

} // namespace Platform
