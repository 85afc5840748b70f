#pragma once

#include <cstddef>

namespace Platform {

/// Where the frames of timed tasks live: blocks of a few sizes kept on free lists once a task ends, so a
/// task started again (a pluck's fade, a label's rise) allocates nothing. Frames bigger than the largest
/// block come from the heap. Per thread; tasks run on the main thread.
class TaskFramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;

    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kLargest = 4096;
};

} // namespace Platform
