/*
 * Turns a message into an entry, prints it to stderr if echo and level allow, then hands it
 * synchronously to the registered sinks in the order they were added. LogCapture and LogFile are
 * both built on this sink list: they register in their constructors and keep the id so that their
 * destructors can unregister. Debug filtering is not applied to the list itself, so a sink that
 * wants to hide debug lines checks ShowsDebug on its own, as LogFile does.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace Platform {

namespace {

// The log is the one process-wide service that must work before any engine exists.
struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool echo = true;
    bool showDebug = false;
};

// Built on first use, so code that logs during static initialisation still finds a constructed
// state.
LogState& State()
{
    static LogState state;
    return state;
}

} // namespace

std::string_view Log::LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Information: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message)
{
    auto& state = State();
    LogEntry entry{level, std::string(message)};
    if (state.echo && (level != LogLevel::Debug || state.showDebug)) {
        std::cerr << '[' << LevelName(level) << "] " << entry.message << '\n';
    }
    // A sink may remove itself while being called.
    auto sinks = state.sinks;
    // Walking the copy means a sink added during this loop first sees the next line, and one
    // removed during it still gets this one.
    for (auto& [id, sink] : sinks) {
        sink(entry);
    }
}

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Log::Info(std::string_view message) { Write(LogLevel::Information, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

int Log::AddSink(Sink sink)
{
    auto& state = State();
    // Ids start at 1 and are not reused, which lets LogFile treat 0 as "no sink attached".
    int id = state.nextId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id)
{
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEchoToStderr(bool echo) { State().echo = echo; }

void Log::SetShowDebug(bool show) { State().showDebug = show; }

bool Log::ShowsDebug() { return State().showDebug; }

LogCapture::LogCapture() : sinkId_(Log::AddSink([this](const LogEntry& entry) { entries_.push_back(entry); })) { }

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

int LogCapture::Count(LogLevel level, std::string_view message) const
{
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.level == level && e.message == message; }));
}

int LogCapture::Count(LogLevel level) const
{
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

bool LogCapture::Contains(std::string_view fragment) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(fragment) != std::string::npos; });
}

struct LogFile::Impl {
    std::ofstream out;
    int sinkId = 0;
};

LogFile::LogFile(const std::string& path) : impl_(std::make_unique<Impl>())
{
    impl_->out.open(path, std::ios::out | std::ios::trunc);
    if (!impl_->out) {
        // No sink is attached on this path, so sinkId stays 0 and the destructor has nothing to
        // remove.
        Log::Error("Cannot open log file: " + path);
        return;
    }
    // The sink holds a raw pointer to Impl; the destructor must remove it before impl_ is freed.
    impl_->sinkId = Log::AddSink([impl = impl_.get()](const LogEntry& entry) {
        if (entry.level == LogLevel::Debug && !Log::ShowsDebug()) {
            return;
        }
        impl->out << '[' << Log::LevelName(entry.level) << "] " << entry.message << '\n';
        // Flushed per line, because std::abort does not flush open streams and the last lines
        // would be lost.
        impl->out.flush();
    });
}

LogFile::~LogFile()
{
    if (impl_->sinkId != 0) {
        Log::RemoveSink(impl_->sinkId);
    }
}

bool LogFile::IsOpen() const { return impl_->out.is_open(); }

} // namespace Platform
