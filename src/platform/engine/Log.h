#pragma once
// The game's debug log: information, warning and error messages routed to any number of sinks.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Debug sits below the default minimum: developer detail that only a chosen run records.
enum class LogLevel { Debug = -1, Info = 0, Warning = 1, Error = 2, Off = 3 };

/// Parses "debug", "info", "warning", "error" or "off"; returns false for anything else.
bool ParseLogLevel(std::string_view text, LogLevel& level);
/// The lower-case name of a level.
const char* LogLevelName(LogLevel level);

/// One logged message.
struct LogEntry {
    LogLevel level;
    std::string message;
};

/// Where log messages go. Sinks are called on the thread that logs.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

/// Writes "[level] message" lines to stderr.
class StderrLogSink : public LogSink {
public:
    void Write(const LogEntry& entry) override;
};

/// Appends lines to a file, flushing each one so a crash loses nothing. When a line would take
/// the file past `maxBytes` the file moves to "<file>.1" (replacing an older one) and a new one
/// starts, so the log never takes more than about twice `maxBytes`. A file that cannot be
/// opened or written is reported once on standard error; the messages still reach the other
/// sinks.
class FileLogSink : public LogSink {
public:
    static constexpr uintmax_t kDefaultMaxBytes = 1024 * 1024;

    explicit FileLogSink(std::filesystem::path path, uintmax_t maxBytes = kDefaultMaxBytes);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;
    bool IsOpen() const;
    void Write(const LogEntry& entry) override;

private:
    bool Open();
    void Rotate();
    void ReportProblem(int error);

    mutable std::mutex _mutex;
    std::filesystem::path _path;
    uintmax_t _maxBytes;
    std::FILE* _file = nullptr;
    uintmax_t _size = 0;
    bool _reported = false;
};

/// Keeps every message in memory; tests read them back.
class CaptureLogSink : public LogSink {
public:
    void Write(const LogEntry& entry) override;
    std::vector<LogEntry> Entries() const;
    /// Messages of one level, oldest first.
    std::vector<std::string> Messages(LogLevel level) const;
    /// True when some message of any level equals `message` exactly.
    bool Contains(std::string_view message) const;
    /// How many messages equal `message` exactly.
    int Count(std::string_view message) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

/// The class-wide log. Messages below the minimum level are dropped.
class Log {
public:
    /// Developer detail, dropped unless the minimum level is Debug.
    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    /// Adds a sink; it receives every message from now on.
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void ClearSinks();
    /// The last `count` messages logged at or above the minimum level, oldest first.
    static std::vector<LogEntry> Tail(size_t count);
    /// Back to a stderr sink at information level with an empty history.
    static void Reset();
};

/// Captures the log for the lifetime of the object (tests).
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CaptureLogSink& operator*() { return *_sink; }
    CaptureLogSink* operator->() { return _sink.get(); }

private:
    std::shared_ptr<CaptureLogSink> _sink;
};
