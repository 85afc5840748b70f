#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Platform {

class AudioClip;

/// Reads sound files into clips on a thread of its own, so that loading never stalls a frame. The caller
/// hands over jobs (lists of files), takes the results when it likes and may cancel a job it no longer
/// wants. The caller and the loader share nothing but the queue inside; every other member belongs to
/// the caller's thread.
class ClipLoader {
public:
    /// One file of a job: the clip read from it, or why it could not be read. Each job ends with one
    /// result marked `last` that carries no clip.
    struct Result {
        std::uint64_t job = 0;
        std::size_t index = 0; // the file's place in the job
        std::shared_ptr<const AudioClip> clip;
        std::string error;
        bool last = false;
    };

    ClipLoader() = default;
    /// Drops what is still waiting and ends the thread (after the file being read).
    ~ClipLoader();
    ClipLoader(const ClipLoader&) = delete;
    ClipLoader& operator=(const ClipLoader&) = delete;

    /// Hands over the files of a job, to be read in this order; returns the job's id at once. A job of no
    /// files reads nothing and reports nothing.
    std::uint64_t Load(std::vector<std::string> files);
    /// Reads no more files of the job; results already made still come.
    void Cancel(std::uint64_t job);
    /// Moves the results made since the last call into `out` (which it clears first), oldest first.
    void TakeResults(std::vector<Result>& out);
    /// Blocks until every job handed over is done or cancelled.
    void Wait();
    /// Called on the loader's thread after each result is queued (to wake a caller at rest); set it
    /// before the first job.
    void SetResultNotice(std::function<void()> notice) { notice_ = std::move(notice); }

private:
    struct Job {
        std::uint64_t id = 0;
        std::vector<std::string> files;
        std::size_t next = 0;
    };
    // The one piece both threads touch, always under its mutex.
    struct Queue {
        std::mutex mutex;
        std::condition_variable changed; // for the loader: a job, a cancel, the end
        std::condition_variable idle;    // for Wait: nothing left to read
        std::deque<Job> jobs;
        bool reading = false;
        bool stopping = false;
        std::vector<Result> results;
    };

    void Run();
    /// Reads the front job's next file, or reports its end; holds the lock on entry and on return.
    void ReadNext(std::unique_lock<std::mutex>& lock);
    void Notify() const;

    Queue queue_;
    std::function<void()> notice_;
    std::uint64_t nextJob_ = 1;
    // Started by the first job, so a run that loads nothing in the background costs no thread.
    std::thread thread_;
};

} // namespace Platform
