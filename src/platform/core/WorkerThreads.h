#pragma once

namespace Platform {

/// Whether this build may start threads beside the main thread. The browser build may not (a page has
/// no shared memory without cross-origin isolation): there the loader's and the store writer's work is
/// done on the main thread between frames, and no raster worker is installed.
class WorkerThreads {
public:
    static bool Available();
};

} // namespace Platform
