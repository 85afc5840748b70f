/*
 * Starts one child process per link and keeps its pid with the address in running_ until Poll
 * finds that it has ended. Failures of both stages, the start in Open and the exit that Poll sees,
 * meet in failed_, which each Poll hands over and leaves empty. Every waitpid uses WNOHANG, so a
 * child that is still running never holds up the caller.
 */
#include "platform/device/LinkOpener.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <utility>

extern char** environ;

namespace Platform {

namespace {

// Input from /dev/null, output and errors into it.
class NullStdio {
public:
    NullStdio()
    {
        ok_ = ::posix_spawn_file_actions_init(&actions_) == 0;
        // The child carries these out in the order added: descriptor 2 copies 1 only after 1
        // points at /dev/null.
        ok_ = ok_ && ::posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0) == 0 &&
            ::posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0) == 0 &&
            ::posix_spawn_file_actions_adddup2(&actions_, 1, 2) == 0;
    }
    ~NullStdio() { ::posix_spawn_file_actions_destroy(&actions_); }
    NullStdio(const NullStdio&) = delete;
    NullStdio& operator=(const NullStdio&) = delete;

    // Null when any step of the setup failed; Open then reports EINVAL instead of starting a child
    // that would share our terminal.
    const posix_spawn_file_actions_t* Actions() const { return ok_ ? &actions_ : nullptr; }

private:
    posix_spawn_file_actions_t actions_{};
    bool ok_ = false;
};

std::string ExitReason(int status)
{
    if (WIFEXITED(status)) {
        return "exited with status " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return "was stopped by signal " + std::to_string(WTERMSIG(status));
    }
    return "ended abnormally";
}

} // namespace

LinkOpener::LinkOpener(std::string program) : program_(std::move(program)) { }

// Openers still running are left to finish on their own; those already ended are collected so that
// they leave no zombie behind.
LinkOpener::~LinkOpener()
{
    for (const auto& running : running_) {
        int status = 0;
        ::waitpid(running.pid, &status, WNOHANG);
    }
}

void LinkOpener::Open(const std::string& url)
{
    const NullStdio stdio;
    // argv takes pointers to writable characters, hence the local copies of both strings.
    std::string program = program_;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH for the program and returns the error number itself, so errno is
    // not consulted here.
    const int error =
        stdio.Actions() ? ::posix_spawnp(&pid, program_.c_str(), stdio.Actions(), nullptr, argv, environ) : EINVAL;
    if (error != 0) {
        Log::Warning("Could not open link " + url + ": cannot start " + program_ + " (" + std::strerror(error) + ")");
        failed_.push_back(url);
        return;
    }
    running_.push_back({pid, url});
}

std::vector<std::string> LinkOpener::Poll()
{
    for (auto it = running_.begin(); it != running_.end();) {
        int status = 0;
        const pid_t ended = ::waitpid(it->pid, &status, WNOHANG);
        // 0 means that the child is still running; it stays listed for a later Poll.
        if (ended == 0) {
            ++it;
            continue;
        }
        if (ended < 0) {
            Log::Warning("Could not open link " + it->url + ": lost track of " + program_ + " (" +
                         std::strerror(errno) + ")");
            failed_.push_back(it->url);
        } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            // A nonzero exit status and a death by signal both count as failure; status 0 is
            // dropped without a log line.
            Log::Warning("Could not open link " + it->url + ": " + program_ + " " + ExitReason(status));
            failed_.push_back(it->url);
        }
        // A collected pid may be given to another process, so the entry must go before the next
        // waitpid round.
        it = running_.erase(it);
    }
    return std::exchange(failed_, {});
}

} // namespace Platform
