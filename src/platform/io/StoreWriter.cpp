#include "platform/io/StoreWriter.h"

#include "platform/core/WorkerThreads.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(std::string_view step) { return std::string(step) + " failed: " + std::strerror(errno); }

bool WriteAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const auto written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool SyncFolder(const fs::path& folder, std::string& error)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText("opening the folder " + folder.string());
        return false;
    }
    // Some file systems cannot sync a folder; the rename is then as durable as they make it.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    if (!ok) {
        error = ErrnoText("syncing the folder " + folder.string());
    }
    ::close(fd);
    return ok;
}

// Create the folder and any missing ones above it, syncing the parent of each new one: otherwise a power
// cut can lose a new folder, and with it the file saved inside.
bool CreateFoldersDurably(const fs::path& folder, std::string& error)
{
    std::vector<fs::path> missing;
    std::error_code statusError;
    for (fs::path path = folder; !path.empty() && !fs::exists(path, statusError) && !statusError;
         path = path.parent_path()) {
        missing.push_back(path);
        if (path == path.parent_path()) {
            break;
        }
    }
    std::error_code folderError;
    fs::create_directories(folder, folderError);
    if (folderError) {
        error = "creating the folder " + folder.string() + " failed: " + folderError.message();
        return false;
    }
    for (const fs::path& created : missing) {
        const fs::path parent = created.has_parent_path() ? created.parent_path() : fs::path(".");
        if (!SyncFolder(parent, error)) {
            return false;
        }
    }
    return true;
}

} // namespace

// A temporary file beside the target, synced, renamed over the target and the folder synced: the target
// always holds either its old or its new content.

fs::path ResolvedTarget(const fs::path& link)
{
    fs::path at = link;
    // A loop of links ends somewhere; the kernel's own limit is 40.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(at, error)) || error) {
            return at;
        }
        const fs::path next = fs::read_symlink(at, error);
        if (error) {
            return at;
        }
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return at;
}

bool WriteFileDurably(const fs::path& link, std::string_view content, std::string& error)
{
    // Through a link to the file it names: the link is the user's, and stays.
    const fs::path target = ResolvedTarget(link);
    const fs::path folder = target.parent_path();
    if (!CreateFoldersDurably(folder, error)) {
        return false;
    }
    fs::path temporary = target;
    temporary += std::string(StoreWriter::TemporarySuffix) + std::to_string(::getpid());

    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = ErrnoText("creating " + temporary.string());
        return false;
    }
    // The new file keeps the old one's permissions.
    struct stat old { };
    if (::stat(target.c_str(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
    }
    bool ok = WriteAll(fd, content);
    if (!ok) {
        error = ErrnoText("writing " + temporary.string());
    } else if (::fsync(fd) != 0) {
        error = ErrnoText("syncing " + temporary.string());
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = ErrnoText("closing " + temporary.string());
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = ErrnoText("renaming " + temporary.string() + " to " + target.string());
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    return SyncFolder(folder, error);
}

StoreWriter::StoreWriter(fs::path target) : target_(std::move(target)) { }

StoreWriter::~StoreWriter()
{
    {
        std::lock_guard lock(queue_.mutex);
        queue_.stopping = true;
    }
    queue_.changed.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void StoreWriter::Write(std::string content, std::uint64_t generation)
{
    if (!WorkerThreads::Available()) {
        Result result{generation, true, {}};
        result.ok = WriteFileDurably(target_, content, result.error);
        const std::lock_guard lock(queue_.mutex);
        queue_.results.push_back(std::move(result));
        return;
    }
    {
        std::lock_guard lock(queue_.mutex);
        // Content that still waits is replaced: only the newest is worth writing.
        queue_.newest = Request{std::move(content), generation};
    }
    queue_.changed.notify_all();
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { Run(); });
    }
}

void StoreWriter::Wait()
{
    std::unique_lock lock(queue_.mutex);
    queue_.changed.wait(lock, [this] { return !queue_.newest && !queue_.writing; });
}

std::vector<StoreWriter::Result> StoreWriter::TakeResults()
{
    std::lock_guard lock(queue_.mutex);
    return std::exchange(queue_.results, {});
}

void StoreWriter::Run()
{
    std::unique_lock lock(queue_.mutex);
    for (;;) {
        queue_.changed.wait(lock, [this] { return queue_.newest || queue_.stopping; });
        if (!queue_.newest) {
            return; // stopping, with everything handed over written
        }
        Request request = std::move(*queue_.newest);
        queue_.newest.reset();
        queue_.writing = true;
        lock.unlock();

        Result result{request.generation, true, {}};
        result.ok = WriteFileDurably(target_, request.content, result.error);

        lock.lock();
        queue_.writing = false;
        queue_.results.push_back(std::move(result));
        queue_.changed.notify_all();
    }
}

} // namespace Platform
