#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace Platform {

/// Opens addresses with the desktop's opener program (xdg-open) without ever waiting for it: the
/// program is spawned directly (no shell sees the address) with its input and output on /dev/null, so
/// nothing the browser prints reaches our terminal, and its exit status is read later by Poll. Main
/// thread only.
class LinkOpener {
public:
    explicit LinkOpener(std::string program = "xdg-open");
    ~LinkOpener();
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;

    /// Starts the program with the address as its only argument. A program that cannot be started
    /// counts as a failure at the next Poll.
    void Open(const std::string& url);
    /// Collects, without waiting, the openers that have ended; returns the addresses whose opener could
    /// not start or ended in failure, each logged once with the reason.
    std::vector<std::string> Poll();
    /// Whether an opener is still running.
    bool Pending() const { return !running_.empty(); }

private:
    struct Running {
        pid_t pid;
        std::string url;
    };

    std::string program_;
    std::vector<Running> running_;
    std::vector<std::string> failed_;
};

} // namespace Platform
