/*
 * Replaces the global operator new and delete with versions over malloc and free that tally
 * allocations per thread. A living AllocationCounter raises its thread's depth, and the allocation
 * functions add to the tally only while that depth is above zero. Its count is the tally now less
 * the tally at its construction, so a counter must be read and destroyed on the thread that made
 * it.
 */
#include "allocation/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

// A depth and not a flag, so that the end of an inner counter leaves an outer one counting.
thread_local int countingDepth = 0;
// Not reset between counters: one made at 5 and read at 8 reports 3.
thread_local std::size_t allocations = 0;

void* Allocate(std::size_t size)
{
    if (countingDepth > 0) {
        ++allocations;
    }
    // malloc(0) may return null, which would pass for a failure here.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (countingDepth > 0) {
        ++allocations;
    }
    // With an alignment of 16, a size of 20 becomes (20 + 15) / 16 * 16 = 32.
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    if (void* p = std::aligned_alloc(align, (size + align - 1) / align * align)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // An exception leaving a noexcept function would end the program, so failure becomes null.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
// Memory from malloc and aligned_alloc alike goes back through free, so the size and alignment
// arguments are not needed.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace TestSupport {

AllocationCounter::AllocationCounter() : start_(allocations) { ++countingDepth; }
AllocationCounter::~AllocationCounter() { --countingDepth; }
std::size_t AllocationCounter::Count() const { return allocations - start_; }

} // namespace TestSupport
