/*
 * Keeps started coroutines in a list and resumes them when their recorded wait comes due. Start
 * runs a task to its first wait; after that RunFrameWaits and RunEndOfFrameWaits pick the due
 * entries and pass them to Resume, which stamps the next wait with the current clock. SetClock
 * therefore has to run before the frame's two passes. Kill only marks an entry dead and frees its
 * coroutine frame, and Compact later moves the entry to spare_ for reuse, when no step is on the
 * stack.
 */
#include "platform/core/TaskScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <limits>

namespace Platform {

TaskScheduler::~TaskScheduler()
{
    for (auto& entry : entries_) {
        // A dead entry's frame has already been destroyed by Kill or Resume. Owners are not
        // touched here.
        if (!entry->dead) {
            entry->handle.destroy();
        }
    }
}

void TaskScheduler::SetClock(std::uint64_t frame, double now)
{
    frame_ = frame;
    now_ = now;
}

TaskHandle TaskScheduler::Start(Component& owner, Task task)
{
    if (!task.Valid()) {
        return {};
    }
    // Entries of finished tasks are used again, so starting a task allocates nothing once warmed up.
    std::unique_ptr<Entry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<Entry>();
    } else {
        entry = std::move(spare_.back());
        spare_.pop_back();
        *entry = Entry{};
    }
    // A recycled entry gets a fresh id, so an old handle cannot stop or match the new task.
    entry->id = nextId_++;
    entry->owner = &owner;
    // Takes ownership from the Task, whose destructor would otherwise destroy the frame on return.
    entry->handle = task.Release();
    // Refers to the heap entry, not the vector slot, so it stays valid if the first step starts
    // more tasks and entries_ grows.
    Entry& started = *entry;
    entries_.push_back(std::move(entry));
    // Counted before the first step, since that step may finish and make Kill count it down again.
    ++owner.runningTasks_;
    Resume(started);
    return started.dead ? TaskHandle{} : TaskHandle{started.id};
}

void TaskScheduler::Resume(Entry& entry)
{
    entry.running = true;
    // Steps nest when a task starts another one; RunWaiting compacts only at depth 0.
    ++depth_;
    entry.handle.resume();
    --depth_;
    entry.running = false;

    auto& promise = entry.handle.promise();
    // A throwing task is logged and then ends through the done() branch below, so the exception
    // does not reach the frame loop.
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            Log::Error(std::string("Task ended by an exception: ") + e.what());
        } catch (...) {
            Log::Error("Task ended by an unknown exception");
        }
    }
    if (entry.dead) {
        // Stopped during its own step: the bookkeeping is done, only the frame is left.
        entry.handle.destroy();
        entry.handle = {};
        return;
    }
    if (entry.handle.done()) {
        Kill(entry);
        return;
    }
    entry.waitFrame = frame_;
    entry.waitedInEndPhase = inEndPhase_;
    // With now_ at 10.0, awaiting Seconds{0.5} gives 10.5. Other waits carry 0 seconds and do not
    // read this value.
    entry.resumeAt = now_ + promise.seconds;
}

void TaskScheduler::Kill(Entry& entry)
{
    if (entry.dead) {
        return;
    }
    // Set before the frame is destroyed, so a local's destructor that stops this same task returns
    // early instead of destroying it twice.
    entry.dead = true;
    --entry.owner->runningTasks_;
    if (entry.running) {
        // Destroyed after it reaches its next wait, in Resume.
        return;
    }
    entry.handle.destroy();
    entry.handle = {};
}

void TaskScheduler::Stop(TaskHandle handle)
{
    if (!handle) {
        return;
    }
    for (auto& entry : entries_) {
        if (entry->id == handle.id) {
            Kill(*entry);
            return;
        }
    }
}

void TaskScheduler::StopAll(const Component& owner)
{
    if (owner.runningTasks_ == 0) {
        return;
    }
    for (auto& entry : entries_) {
        if (entry->owner == &owner && !entry->dead) {
            Kill(*entry);
        }
    }
}

bool TaskScheduler::IsRunning(TaskHandle handle) const
{
    return handle &&
        std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->id == handle.id && !e->dead; });
}

std::size_t TaskScheduler::Count() const
{
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

double TaskScheduler::NextDue() const
{
    double due = std::numeric_limits<double>::infinity();
    for (const auto& entry : entries_) {
        // Dead entries stay listed until Compact with an empty handle, whose promise must not be
        // read.
        if (entry->dead || !entry->handle) {
            continue;
        }
        switch (entry->handle.promise().wait) {
        case TaskWait::NextFrame:
        case TaskWait::EndOfFrame: return -std::numeric_limits<double>::infinity();
        case TaskWait::Seconds: due = std::min(due, entry->resumeAt); break;
        case TaskWait::AnyFrame:
        case TaskWait::None: break;
        }
    }
    return due;
}

template <class Ready>
void TaskScheduler::RunWaiting(Ready ready)
{
    // Tasks started while this runs are not resumed until their own wait comes due.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A reference to the entry itself survives a resumed step that grows entries_.
        Entry& entry = *entries_[i];
        if (!entry.dead && !entry.running && ready(entry)) {
            Resume(entry);
        }
    }
    // Compacting inside a nested call would shift the indexes the outer loop is still walking.
    if (depth_ == 0) {
        Compact();
    }
}

void TaskScheduler::RunFrameWaits()
{
    RunWaiting([this](const Entry& e) {
        const TaskWait wait = e.handle.promise().wait;
        // A wait begun in frame 7 is due from frame 8 at the earliest, even for Seconds{0};
        // otherwise a task could run twice in one frame.
        if (e.waitFrame >= frame_) {
            return false;
        }
        return wait == TaskWait::NextFrame || wait == TaskWait::AnyFrame ||
            (wait == TaskWait::Seconds && now_ >= e.resumeAt);
    });
}

void TaskScheduler::RunEndOfFrameWaits()
{
    inEndPhase_ = true;
    RunWaiting([this](const Entry& e) {
        // A wait begun in frame 7 before this phase resumes in frame 7; one begun during the phase
        // resumes at the end of frame 8.
        return e.handle.promise().wait == TaskWait::EndOfFrame &&
            (e.waitFrame < frame_ || (e.waitFrame == frame_ && !e.waitedInEndPhase));
    });
    inEndPhase_ = false;
}

// Keeps the survivors in start order, which is also their resume order: A, dead B, C becomes A, C,
// with B moved to spare_.
void TaskScheduler::Compact()
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i]->dead || entries_[i]->running) {
            if (i != kept) {
                entries_[kept] = std::move(entries_[i]);
            }
            ++kept;
        } else {
            spare_.push_back(std::move(entries_[i]));
        }
    }
    entries_.resize(kept);
}

} // namespace Platform
