#include "platform/audio/ClipLoader.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/WorkerThreads.h"

#include <algorithm>

namespace Platform {

ClipLoader::~ClipLoader()
{
    {
        const std::lock_guard lock(queue_.mutex);
        queue_.stopping = true;
        queue_.jobs.clear();
    }
    queue_.changed.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::uint64_t ClipLoader::Load(std::vector<std::string> files)
{
    const std::uint64_t id = nextJob_++;
    if (files.empty()) {
        return id;
    }
    {
        const std::lock_guard lock(queue_.mutex);
        queue_.jobs.push_back({id, std::move(files), 0});
    }
    if (!thread_.joinable() && WorkerThreads::Available()) {
        thread_ = std::thread([this] { Run(); });
    }
    queue_.changed.notify_all();
    return id;
}

void ClipLoader::Cancel(std::uint64_t job)
{
    const std::lock_guard lock(queue_.mutex);
    std::erase_if(queue_.jobs, [job](const Job& j) { return j.id == job; });
    queue_.changed.notify_all();
    if (queue_.jobs.empty() && !queue_.reading) {
        queue_.idle.notify_all();
    }
}

void ClipLoader::TakeResults(std::vector<Result>& out)
{
    out.clear();
    std::unique_lock lock(queue_.mutex);
    if (!WorkerThreads::Available() && !queue_.jobs.empty()) {
        // Without a loader thread each look reads one file: the loading goes a slice per frame.
        ReadNext(lock);
    }
    // Swapped, so both buffers keep their room and an idle frame allocates nothing.
    std::swap(out, queue_.results);
}

void ClipLoader::Wait()
{
    std::unique_lock lock(queue_.mutex);
    if (!WorkerThreads::Available()) {
        while (!queue_.jobs.empty()) {
            ReadNext(lock);
        }
        return;
    }
    queue_.idle.wait(lock, [this] { return queue_.jobs.empty() && !queue_.reading; });
}

void ClipLoader::Notify() const
{
    if (notice_) {
        notice_();
    }
}

void ClipLoader::Run()
{
    std::unique_lock lock(queue_.mutex);
    for (;;) {
        queue_.changed.wait(lock, [this] { return queue_.stopping || !queue_.jobs.empty(); });
        if (queue_.stopping) {
            return;
        }
        ReadNext(lock);
    }
}

void ClipLoader::ReadNext(std::unique_lock<std::mutex>& lock)
{
    Job& job = queue_.jobs.front();
    const std::uint64_t id = job.id;
    if (job.next == job.files.size()) {
        queue_.results.push_back({id, job.next, nullptr, {}, true});
        Notify();
        queue_.jobs.pop_front();
        if (queue_.jobs.empty()) {
            queue_.idle.notify_all();
        }
        return;
    }
    const std::size_t index = job.next++;
    const std::string file = job.files[index];
    queue_.reading = true;
    lock.unlock();
    // The file is read without the lock, so the caller never waits on the disk.
    Result result{id, index, nullptr, {}, false};
    result.clip = AudioClip::Load(file, result.error);
    lock.lock();
    queue_.reading = false;
    // A job cancelled meanwhile still gets the clip already read: the caller drops it.
    queue_.results.push_back(std::move(result));
    Notify();
    if (queue_.jobs.empty()) {
        queue_.idle.notify_all();
    }
}

} // namespace Platform
