#pragma once

#include "platform/core/Engine.h"
#include "platform/render/RasterCache.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace Platform {

class Texture;

/// Rasterizes SVG pictures on a thread of its own, reading and filling the raster cache there too, so
/// that a frame never waits for a picture: it draws what is ready and the rest as it arrives. The main
/// thread asks (Request), and takes the rasters made at the start of each frame, when the textures that
/// asked get them; a finished raster wakes a resting loop. A raster a whole frame after it came did not
/// draw is let go (drawn later, it is made again, from the cache). Installed by the windowed backend; without
/// it textures rasterize at once (headless runs stay exact). Main thread only, except the worker.
class RasterWorker : public Service {
public:
    explicit RasterWorker(RasterCache cache);
    ~RasterWorker() override;
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    /// The running engine's worker, or nullptr when rasters are made at once.
    static RasterWorker* Find();

    /// Asks for `svg` rasterized `width` pixels wide for `texture` (which gets it at `scale`).
    void Request(const std::shared_ptr<Texture>& texture, std::shared_ptr<const std::string> svg, int width,
                 float scale);
    /// Hands the finished rasters to their textures; returns how many.
    int Deliver();
    /// Blocks until every request is done, then delivers (a frame that must show everything).
    void Finish();
    /// Requests not yet delivered.
    std::size_t Pending() const { return waiting_.size(); }

private:
    struct Job {
        std::uint64_t id = 0;
        std::shared_ptr<const std::string> svg;
        int width = 0;
    };
    struct Done {
        std::uint64_t id = 0;
        SDL_Surface* raster = nullptr;
        std::string error;
    };
    struct Waiting {
        std::uint64_t id = 0;
        std::weak_ptr<Texture> texture;
        float scale = 0;
    };

    void Run();
    /// At a frame's start: lets go of the rasters handed over before the last frame that it did not draw.
    void LetGoOfUndrawn();

    Engine& engine_;
    const RasterCache cache_;
    // Shared with the worker, always under the mutex.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    std::vector<Done> done_;
    bool working_ = false;
    bool stopping_ = false;

    std::vector<Waiting> waiting_;
    std::vector<Done> taken_;
    std::vector<std::weak_ptr<Texture>> given_;       // the textures given a raster since this frame began
    std::vector<std::weak_ptr<Texture>> givenBefore_; // ... and in the frame before
    std::uint64_t nextId_ = 1;
    int hook_ = 0;
    std::thread thread_;
};

} // namespace Platform
