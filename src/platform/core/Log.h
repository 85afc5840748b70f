#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// Debug lines tell a developer what happened (a button's name, a pop-up's answer); they are shown only
/// when asked for (--verbose).
enum class LogLevel { Debug, Information, Warning, Error };

/// One line that was written to the log.
struct LogEntry {
    LogLevel level;
    std::string message;
};

/// The engine's log: four levels, written to stderr, to the log file and to any attached sinks; debug
/// lines reach stderr and the log file only when shown, and every sink always. Main thread only;
/// the audio callback never logs.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    /// Attaches a sink; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Silences (or restores) the copy on stderr, for tests and quiet runs.
    static void SetEchoToStderr(bool echo);
    /// Shows (or hides) debug lines on stderr and in the log file.
    static void SetShowDebug(bool show);
    static bool ShowsDebug();

    static std::string_view LevelName(LogLevel level);
};

/// Collects every log line written while it lives (tests read it).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    /// How many lines of this level carry exactly this message.
    int Count(LogLevel level, std::string_view message) const;
    /// How many lines of this level were written.
    int Count(LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int sinkId_;
};

/// Copies the log to a file (the --log flag).
class LogFile {
public:
    explicit LogFile(const std::string& path);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    bool IsOpen() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Platform
