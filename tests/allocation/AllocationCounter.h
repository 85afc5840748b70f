#pragma once

#include <cstddef>

namespace TestSupport {

/// Counts the heap allocations the calling thread makes while it counts. This binary replaces the global
/// operator new to do so; other threads (the audio device, loaders) are never counted.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    /// Allocations since this counter was made.
    std::size_t Count() const;

private:
    std::size_t start_;
};

} // namespace TestSupport
