#pragma once

#include "platform/core/TaskFramePool.h"

#include "platform/core/Coroutines.h"
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace Platform {

/// What a suspended task waits for.
enum class TaskWait { None, NextFrame, EndOfFrame, Seconds, AnyFrame };

/// Wait until the frame loop's next task phase (the next frame).
struct NextFrame { };
/// Wait for whichever frame runs next, without asking for one: a check that only matters when
/// something else moves (a windowed loop at rest runs no frames).
struct AnyFrame { };
/// Wait until the end of this frame, after drawing.
struct EndOfFrame { };
/// Wait until at least this many seconds of frame time have passed (resumes on a later frame).
struct Seconds {
    double seconds;
};

/// A timed task: a coroutine that only awaits NextFrame, EndOfFrame or Seconds. It is started by
/// Component::StartTask, which runs its first step at once and then owns it; the frame loop resumes it.
class Task {
public:
    struct promise_type {
        TaskWait wait = TaskWait::None;
        double seconds = 0;

        // Frames come from a pool: a task started on a pluck allocates nothing.
        static void* operator new(std::size_t size) { return TaskFramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { TaskFramePool::Free(frame, size); }

        Task get_return_object() { return Task(Coroutines::coroutine_handle<promise_type>::from_promise(*this)); }
        Coroutines::suspend_always initial_suspend() noexcept { return {}; }
        Coroutines::suspend_always final_suspend() noexcept { return {}; }
        void return_void() { }
        void unhandled_exception() { error = std::current_exception(); }

        struct Awaiter {
            promise_type& promise;
            TaskWait wait;
            double seconds;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Coroutines::coroutine_handle<>) const noexcept
            {
                promise.wait = wait;
                promise.seconds = seconds;
            }
            void await_resume() const noexcept { }
        };
        Awaiter await_transform(NextFrame) { return {*this, TaskWait::NextFrame, 0}; }
        Awaiter await_transform(AnyFrame) { return {*this, TaskWait::AnyFrame, 0}; }
        Awaiter await_transform(EndOfFrame) { return {*this, TaskWait::EndOfFrame, 0}; }
        Awaiter await_transform(Seconds s) { return {*this, TaskWait::Seconds, s.seconds}; }

        std::exception_ptr error;
    };
    using Handle = Coroutines::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) { }
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    /// Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Task(Handle handle) : handle_(handle) { }
    void Reset()
    {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

/// Names one started task so that it can be stopped. Empty when the task has finished at once.
struct TaskHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TaskHandle&) const = default;
};

} // namespace Platform
