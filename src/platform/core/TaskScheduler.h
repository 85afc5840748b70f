#pragma once

#include "platform/core/Task.h"

#include <memory>
#include <vector>

namespace Platform {

class Component;

/// Runs the timed tasks of all components. A task stopped while it runs (it stops itself, or deactivates
/// its own object) finishes its current step and is destroyed at its next wait: no later step runs.
class TaskScheduler {
public:
    TaskScheduler() = default;
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    /// Runs the first step now; returns an empty handle when the task already finished.
    TaskHandle Start(Component& owner, Task task);
    void Stop(TaskHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(TaskHandle handle) const;

    /// The frame clock that waits are measured against; set once per frame.
    void SetClock(std::uint64_t frame, double now);
    /// Resumes the tasks waiting for the next frame or for seconds whose time has come.
    void RunFrameWaits();
    /// Resumes the tasks waiting for the end of this frame.
    void RunEndOfFrameWaits();

    std::size_t Count() const;
    /// The clock time the earliest waiting task is due: -infinity when one waits for the next frame,
    /// infinity when none waits (tasks waiting for any frame do not count: they ask for none).
    double NextDue() const;

private:
    struct Entry {
        std::uint64_t id = 0;
        Component* owner = nullptr;
        Task::Handle handle;
        std::uint64_t waitFrame = 0;
        bool waitedInEndPhase = false;
        double resumeAt = 0;
        bool running = false;
        bool dead = false;
    };

    void Resume(Entry& entry);
    template <class Ready>
    void RunWaiting(Ready ready);
    void Kill(Entry& entry);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> spare_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
    std::uint64_t frame_ = 0;
    double now_ = 0;
    bool inEndPhase_ = false;
};

} // namespace Platform
