#pragma once
// Lets a stop signal end a sleeping frame loop's wait at once. A signal handler may do little
// more than write to a pipe, so a thread of its own waits on that pipe and wakes the loop;
// without it the loop would have to look for the signal every so often, waking a still game
// for nothing.

#include <functional>
#include <thread>

/// While it lives, each Notify runs `wake` on its thread. One at a time in a process.
class StopSignalWake {
public:
    /// `wake` must be safe to call from another thread than the loop's.
    explicit StopSignalWake(std::function<void()> wake);
    ~StopSignalWake();
    StopSignalWake(const StopSignalWake&) = delete;
    StopSignalWake& operator=(const StopSignalWake&) = delete;

    /// False when its pipe or thread could not be made: the loop must look for a stop signal
    /// itself then.
    bool active() const { return _thread.joinable(); }

    /// Wakes the loop; safe inside a signal handler. Does nothing while no StopSignalWake lives.
    static void Notify();

private:
    void Run();

    std::function<void()> _wake;
    std::thread _thread;
};
