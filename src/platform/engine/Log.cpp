/*
 * Routes each message through one process-wide state behind a mutex: Write drops what lies below
 * the minimum level, appends the rest to a bounded history, then hands it to the sinks registered
 * at that moment. Sinks run outside the state lock, so the file and capture sinks guard their own
 * data with their own mutex. The file sink also tracks its size, to rotate before a line would
 * pass the limit.
 */
#include "platform/engine/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>

#include "platform/engine/FileRotation.h"

namespace {

struct LogState {
    std::mutex mutex;
    LogLevel minimum = LogLevel::Info;
    std::vector<std::shared_ptr<LogSink>> sinks{std::make_shared<StderrLogSink>()};
    std::deque<LogEntry> history;
};

constexpr size_t kHistoryLimit = 512;

// Built on first use, so code that logs during static initialisation finds a ready state.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

bool ParseLogLevel(std::string_view text, LogLevel& level) {
    if (text == "debug") {
        level = LogLevel::Debug;
    } else if (text == "info") {
        level = LogLevel::Info;
    } else if (text == "warning") {
        level = LogLevel::Warning;
    } else if (text == "error") {
        level = LogLevel::Error;
    } else if (text == "off") {
        level = LogLevel::Off;
    } else {
        return false;
    }
    return true;
}

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Off:
            return "off";
    }
    return "?";
}

void StderrLogSink::Write(const LogEntry& entry) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(entry.level), entry.message.c_str());
}

FileLogSink::FileLogSink(std::filesystem::path path, uintmax_t maxBytes)
    : _path(std::move(path)), _maxBytes(maxBytes) {
    std::lock_guard lock(_mutex);
    if (!Open()) {
        ReportProblem(errno);
    }
}

FileLogSink::~FileLogSink() {
    if (_file != nullptr) {
        std::fclose(_file);
    }
}

bool FileLogSink::IsOpen() const {
    std::lock_guard lock(_mutex);
    return _file != nullptr;
}

// Callers hold _mutex and read errno right after a false return, while it still comes from fopen.
bool FileLogSink::Open() {
    _file = std::fopen(_path.c_str(), "a");
    if (_file == nullptr) {
        return false;
    }
    std::error_code error;
    // Append mode keeps what an earlier run wrote, so those bytes count towards the limit from the
    // start.
    const uintmax_t size = std::filesystem::file_size(_path, error);
    _size = error ? 0 : size;
    return true;
}

void FileLogSink::Rotate() {
    std::fclose(_file);
    _file = nullptr;
    FileRotation::MoveAside(_path);
    if (!Open()) {
        ReportProblem(errno);
    }
}

// Writes to stderr directly because it runs under _mutex: going through Log could call this sink's
// Write again and deadlock.
void FileLogSink::ReportProblem(int error) {
    // Once per sink: a full disk must not turn every message into two.
    if (_reported) {
        return;
    }
    _reported = true;
    std::fprintf(stderr, "lustrane: cannot write the log file %s: %s\n", _path.c_str(),
                 std::strerror(error));
}

void FileLogSink::Write(const LogEntry& entry) {
    std::lock_guard lock(_mutex);
    if (_file == nullptr) {
        return;
    }
    const std::string line =
        std::string("[") + LogLevelName(entry.level) + "] " + entry.message + "\n";
    // With a limit of 100 and 90 bytes written, a 20-byte line rotates first. An empty file is not
    // rotated, so a line longer than the whole limit is still written in one piece.
    if (_size > 0 && _size + line.size() > _maxBytes) {
        Rotate();
        if (_file == nullptr) {
            return;
        }
    }
    // Cleared so that a stale code is not reported; if the failing call sets none, EIO is used.
    errno = 0;
    const bool written = std::fwrite(line.data(), 1, line.size(), _file) == line.size();
    if (std::fflush(_file) != 0 || !written) {
        ReportProblem(errno != 0 ? errno : EIO);
        std::clearerr(_file);
        return;
    }
    _size += line.size();
}

void CaptureLogSink::Write(const LogEntry& entry) {
    std::lock_guard lock(_mutex);
    _entries.push_back(entry);
}

std::vector<LogEntry> CaptureLogSink::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

std::vector<std::string> CaptureLogSink::Messages(LogLevel level) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> result;
    for (const auto& e : _entries) {
        if (e.level == level) {
            result.push_back(e.message);
        }
    }
    return result;
}

bool CaptureLogSink::Contains(std::string_view message) const {
    // Takes no lock itself: Count locks the same mutex, which is not recursive.
    return Count(message) > 0;
}

int CaptureLogSink::Count(std::string_view message) const {
    std::lock_guard lock(_mutex);
    int count = 0;
    for (const auto& e : _entries) {
        if (e.message == message) {
            ++count;
        }
    }
    return count;
}

void CaptureLogSink::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

void Log::Debug(std::string_view message) {
    Write(LogLevel::Debug, message);
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& state = State();
    std::vector<std::shared_ptr<LogSink>> sinks;
    LogEntry entry{level, std::string(message)};
    {
        std::lock_guard lock(state.mutex);
        // Off is a threshold, not a message level. With the minimum at Off the first test would
        // let an Off message through, so the second drops it.
        if (level < state.minimum || level == LogLevel::Off) {
            return;
        }
        state.history.push_back(entry);
        if (state.history.size() > kHistoryLimit) {
            state.history.pop_front();
        }
        // Working on a copy lets a sink add or remove sinks without deadlocking on state.mutex,
        // and keeps each one alive through the loop even if another thread removes it meanwhile.
        sinks = state.sinks;
    }
    for (const auto& sink : sinks) {
        sink->Write(entry);
    }
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

LogLevel Log::MinimumLevel() {
    std::lock_guard lock(State().mutex);
    return State().minimum;
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(State().mutex);
    // Erases every equal pointer, so a sink added twice is gone after one call.
    std::erase(State().sinks, sink);
}

void Log::ClearSinks() {
    std::lock_guard lock(State().mutex);
    State().sinks.clear();
}

std::vector<LogEntry> Log::Tail(size_t count) {
    std::lock_guard lock(State().mutex);
    const auto& history = State().history;
    // Compared before subtracting because size_t cannot go negative: with 512 entries, a count of
    // 10 starts at 502 and a count of 600 at 0.
    size_t first = history.size() > count ? history.size() - count : 0;
    return {history.begin() + static_cast<std::ptrdiff_t>(first), history.end()};
}

void Log::Reset() {
    std::lock_guard lock(State().mutex);
    State().minimum = LogLevel::Info;
    State().sinks = {std::make_shared<StderrLogSink>()};
    State().history.clear();
}

ScopedLogCapture::ScopedLogCapture() : _sink(std::make_shared<CaptureLogSink>()) {
    // Joins the sinks already there, which keep receiving messages; the minimum level still
    // filters what is captured.
    Log::AddSink(_sink);
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(_sink);
}
