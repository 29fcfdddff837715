#include "app/ScriptSource.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// How long one wait for input lasts before the stop request is looked at again.
constexpr int kWaitSliceMs = 100;

}  // namespace

StreamScriptSource::StreamScriptSource(std::unique_ptr<std::istream> stream)
    : _stream(std::move(stream)) {}

ScriptSource::Read StreamScriptSource::Next(std::string& line) {
    return std::getline(*_stream, line) ? Read::Line : Read::End;
}

DescriptorScriptSource::DescriptorScriptSource(int fd, bool owned,
                                               std::function<bool()> stopRequested)
    : _fd(fd), _owned(owned), _stopRequested(std::move(stopRequested)) {}

DescriptorScriptSource::~DescriptorScriptSource() {
    if (_owned && _fd >= 0) {
        ::close(_fd);
    }
}

std::unique_ptr<DescriptorScriptSource> DescriptorScriptSource::OpenFile(
    const std::string& path, std::function<bool()> stopRequested, std::string& error) {
    // Non-blocking, so that opening a pipe nobody writes to yet does not hang the start-up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "it is a folder, not a script file" : std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    // Reads wait in poll(), so the descriptor itself can block again.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::make_unique<DescriptorScriptSource>(fd, true, std::move(stopRequested));
}

ScriptSource::Read DescriptorScriptSource::Next(std::string& line) {
    for (;;) {
        if (size_t end = _pending.find('\n'); end != std::string::npos) {
            line.assign(_pending, 0, end);
            _pending.erase(0, end + 1);
            return Read::Line;
        }
        if (_atEnd) {
            if (_pending.empty()) {
                return Read::End;
            }
            // A last line without a line break still counts.
            line = std::move(_pending);
            _pending.clear();
            return Read::Line;
        }
        if (_stopRequested && _stopRequested()) {
            return Read::Stopped;
        }
        pollfd wait{_fd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, kWaitSliceMs);
        if (ready < 0 && errno != EINTR) {
            _error = std::strerror(errno);
            return Read::Failed;
        }
        if (ready <= 0) {
            continue;  // a signal or the end of a slice: look at the stop request again
        }
        char buffer[4096];
        const ssize_t count = ::read(_fd, buffer, sizeof buffer);
        if (count > 0) {
            _pending.append(buffer, static_cast<size_t>(count));
        } else if (count == 0) {
            _atEnd = true;
        } else if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
            _error = std::strerror(errno);
            return Read::Failed;
        }
    }
}
