/*
 * Recycles memory by size class: Free pushes a block onto the calling thread's list for its class,
 * and Allocate pops from that list before turning to the heap. The class comes from the size
 * alone, so a block must be freed with the size it was allocated with.
 */
#include "platform/core/TaskFramePool.h"

#include <array>
#include <new>

namespace Platform {

namespace {

struct FreeBlock {
    FreeBlock* next;
};

constexpr std::size_t kClasses = TaskFramePool::kLargest / TaskFramePool::kGranule;

// The blocks stay with the thread until it ends; they are few (the most tasks ever alive at once).
struct FreeLists {
    std::array<FreeBlock*, kClasses> heads{};
    ~FreeLists()
    {
        for (FreeBlock* head : heads) {
            while (head) {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }
};

thread_local FreeLists lists;

// Rounds up to whole granules, counted from zero: 64 bytes give class 0, 65 give 1, 4096 give 63.
// Size 0 would wrap around, so callers rule it out first.
std::size_t ClassOf(std::size_t size) { return (size + TaskFramePool::kGranule - 1) / TaskFramePool::kGranule - 1; }

} // namespace

void* TaskFramePool::Allocate(std::size_t size)
{
    if (size == 0 || size > kLargest) {
        return ::operator new(size);
    }
    const std::size_t c = ClassOf(size);
    if (FreeBlock* block = lists.heads[c]) {
        lists.heads[c] = block->next;
        return block;
    }
    // Takes the full class size, as the block may later serve a larger request of its class: 100
    // bytes take 128.
    return ::operator new((c + 1) * kGranule);
}

void TaskFramePool::Free(void* frame, std::size_t size) noexcept
{
    if (!frame) {
        return;
    }
    if (size == 0 || size > kLargest) {
        ::operator delete(frame);
        return;
    }
    const std::size_t c = ClassOf(size);
    auto* block = static_cast<FreeBlock*>(frame);
    block->next = lists.heads[c];
    lists.heads[c] = block;
}

} // namespace Platform
