#include "app/StopSignalWake.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "platform/engine/Log.h"

namespace {

// The pipe lives as long as the process: a signal handler that read its end just before a
// close could otherwise write into whatever file took the number next.
int wakePipe[2] = {-1, -1};
// The pipe's write end while a StopSignalWake lives, else -1; its destructor sets `closing`
// before the write that ends the thread.
std::atomic<int> notifyFd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "read inside a signal handler");
std::atomic<bool> closing{false};

bool OpenPipe() {
    if (wakePipe[0] >= 0) {
        return true;
    }
    // Non-blocking on both ends: a handler never stalls on a full pipe, and a pipe full of
    // wakes is as good as one.
    if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        wakePipe[0] = wakePipe[1] = -1;
        return false;
    }
    return true;
}

void WriteOne(int fd) {
    const char byte = 1;
    [[maybe_unused]] ssize_t written = write(fd, &byte, 1);
}

}  // namespace

StopSignalWake::StopSignalWake(std::function<void()> wake) : _wake(std::move(wake)) {
    if (!OpenPipe()) {
        Log::Warning(std::string("A stop signal will wait for the next frame: no pipe (") +
                     std::generic_category().message(errno) + ")");
        return;
    }
    closing = false;
    try {
        _thread = std::thread([this] { Run(); });
    } catch (const std::system_error& error) {
        Log::Warning(std::string("A stop signal will wait for the next frame: ") + error.what());
        return;
    }
    notifyFd = wakePipe[1];
}

StopSignalWake::~StopSignalWake() {
    notifyFd = -1;
    if (_thread.joinable()) {
        closing = true;
        WriteOne(wakePipe[1]);
        _thread.join();
    }
}

void StopSignalWake::Notify() {
    const int savedErrno = errno;  // the interrupted code may be about to read it
    if (const int fd = notifyFd.load(); fd >= 0) {
        WriteOne(fd);
    }
    errno = savedErrno;
}

void StopSignalWake::Run() {
    pollfd wait{wakePipe[0], POLLIN, 0};
    while (true) {
        if (poll(&wait, 1, -1) < 0 && errno != EINTR) {
            return;
        }
        char bytes[64];
        while (read(wakePipe[0], bytes, sizeof bytes) > 0) {
        }
        if (closing) {
            return;
        }
        _wake();
    }
}
