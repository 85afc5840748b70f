#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Platform {

/// Writes one file durably on a thread of its own, so that saving never stalls the caller: the file is
/// written to a temporary file beside it, synced, renamed over it and its folder synced, so a crash at
/// any moment leaves the old or the new content, never a mix. Content handed over while a write runs
/// waits; when that write ends only the newest waiting content is written, the older ones are dropped.
/// The caller and the writer share nothing but the queue inside; every other member belongs to the
/// caller's thread.
class StoreWriter {
public:
    /// Temporary files are named after the target, this suffix and the writing process's id.
    static constexpr std::string_view TemporarySuffix = ".tmp-";

    /// The outcome of one write, for the caller to report on its own thread.
    struct Result {
        std::uint64_t generation = 0;
        bool ok = true;
        /// Why it failed.
        std::string error;
    };

    explicit StoreWriter(std::filesystem::path target);
    /// Writes what is still waiting, then ends the thread.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    /// Hands the file's complete new content to the writer and returns at once. `generation` grows
    /// with each call; it comes back in the write's result.
    void Write(std::string content, std::uint64_t generation);
    /// Blocks until everything handed over is written or dropped for newer content.
    void Wait();
    /// The results of the writes that ended since the last call, oldest first.
    std::vector<Result> TakeResults();

private:
    struct Request {
        std::string content;
        std::uint64_t generation = 0;
    };
    // The one piece both threads touch, always under its mutex.
    struct Queue {
        std::mutex mutex;
        std::condition_variable changed;
        std::optional<Request> newest;
        bool writing = false;
        bool stopping = false;
        std::vector<Result> results;
    };

    void Run();

    const std::filesystem::path target_;
    Queue queue_;
    // Started by the first write, so a store that is only read costs no thread.
    std::thread thread_;
};

/// Writes `content` to `target` durably (see StoreWriter) on the calling thread; false with `error`
/// set when it failed, the old file then staying as it was. A target that is a symbolic link is
/// written through it: the file it names is replaced in its own folder, keeping its permissions, and
/// the link stays.
bool WriteFileDurably(const std::filesystem::path& target, std::string_view content, std::string& error);

/// The file a path names once its symbolic links are followed (the path itself when it is none); a
/// link to nothing gives the missing file it names.
std::filesystem::path ResolvedTarget(const std::filesystem::path& link);

} // namespace Platform
