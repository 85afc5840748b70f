#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Platform {

/// A fixed-capacity, lock-free queue between exactly one producer thread and one consumer thread.
/// The storage is allocated once, in the constructor; Push and Pop never allocate or block.
/// The producer may stage several items and hand them over together with Publish, so the consumer sees
/// a group of changes at once or not at all.
template <typename T>
class SpscQueue {
    static_assert(std::is_trivially_copyable_v<T>, "items are copied by value between threads");

public:
    /// `capacity` is rounded up to a power of two.
    explicit SpscQueue(std::size_t capacity) : slots_(RoundUp(capacity)), mask_(slots_.size() - 1) { }

    SpscQueue(const SpscQueue&) = delete;
    SpscQueue& operator=(const SpscQueue&) = delete;

    std::size_t Capacity() const { return slots_.size(); }

    /// Producer: stages one item; false if the queue is full (the item is dropped).
    bool Push(const T& item)
    {
        if (staged_ - head_.load(std::memory_order_acquire) >= slots_.size()) {
            return false;
        }
        slots_[staged_ & mask_] = item;
        ++staged_;
        return true;
    }

    /// Producer: makes every staged item visible to the consumer.
    void Publish() { tail_.store(staged_, std::memory_order_release); }

    /// Producer: Push then Publish.
    bool PushAndPublish(const T& item)
    {
        const bool pushed = Push(item);
        Publish();
        return pushed;
    }

    /// Producer: how many more items fit.
    std::size_t FreeSpace() const { return slots_.size() - (staged_ - head_.load(std::memory_order_acquire)); }

    /// Consumer: takes the oldest published item; false if none is waiting.
    bool Pop(T& item)
    {
        const std::uint64_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) {
            return false;
        }
        item = slots_[head & mask_];
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    /// Producer: stages and publishes as many of `items` as fit, in order; returns how many.
    std::size_t PushMany(const T* items, std::size_t count)
    {
        const std::size_t n = std::min(count, FreeSpace());
        for (std::size_t i = 0; i < n; ++i) {
            slots_[(staged_ + i) & mask_] = items[i];
        }
        staged_ += n;
        Publish();
        return n;
    }

    /// Consumer: takes up to `count` of the oldest published items into `items`; returns how many.
    std::size_t PopMany(T* items, std::size_t count)
    {
        const std::uint64_t head = head_.load(std::memory_order_relaxed);
        const auto waiting = static_cast<std::size_t>(tail_.load(std::memory_order_acquire) - head);
        const std::size_t n = std::min(count, waiting);
        for (std::size_t i = 0; i < n; ++i) {
            items[i] = slots_[(head + i) & mask_];
        }
        head_.store(head + n, std::memory_order_release);
        return n;
    }

    /// Consumer: whether a published item is waiting.
    bool HasItems() const { return head_.load(std::memory_order_relaxed) != tail_.load(std::memory_order_acquire); }

private:
    static std::size_t RoundUp(std::size_t n)
    {
        std::size_t size = 1;
        while (size < n) {
            size <<= 1;
        }
        return size;
    }

    std::vector<T> slots_;
    std::size_t mask_;
    // Counters run freely and are masked on use; 64 bits never wrap in practice.
    alignas(64) std::atomic<std::uint64_t> head_{0};
    alignas(64) std::atomic<std::uint64_t> tail_{0};
    alignas(64) std::uint64_t staged_ = 0; // producer's own
};

} // namespace Platform
