#pragma once
// Calls to run later: after some seconds, after skipping frames, or repeatedly at an interval.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Object.h"

/// Identifies a scheduled call so it can be cancelled.
struct DelayedCallHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// Class-wide scheduler of delayed calls, run once a frame after the routines.
///
/// A call may name an owner: it is dropped, never run, once the owner is destroyed.
class DelayedCall {
public:
    /// Runs `call` once `seconds` of game time (or real time with `unscaled`) have passed.
    static DelayedCallHandle After(double seconds, std::function<void()> call,
                                   const Object* owner = nullptr, bool unscaled = false);
    /// Runs `call` `frames` frames from now (0: at the next pass of the scheduler).
    static DelayedCallHandle SkipFrames(int frames, std::function<void()> call,
                                        const Object* owner = nullptr);
    /// Runs `call` every `interval` seconds, the first time after `firstDelay` seconds.
    static DelayedCallHandle Every(double interval, std::function<void()> call,
                                   const Object* owner = nullptr, double firstDelay = -1,
                                   bool unscaled = false);
    /// Tells the scheduler that the repeating call of `handle` changes nothing while its clock
    /// is before `quietUntil()` (infinity: until something else happens, such as input): it
    /// still runs on the frames that come, but asks for none of its own before then.
    static void SetQuietUntil(const DelayedCallHandle& handle, std::function<double()> quietUntil);
    /// Drops a scheduled call and clears the handle (no-op when it already ran).
    static void Cancel(DelayedCallHandle& handle);
    /// True while the call is still scheduled.
    static bool IsPending(const DelayedCallHandle& handle);
    /// Number of scheduled calls.
    static int PendingCount();
    /// Real seconds until the next call is due (0 for a call counted in frames); infinity when
    /// none is scheduled.
    static double SecondsUntilNextDue();
    /// Runs every call that is due (the engine's frame loop).
    static void RunDue();
    /// Drops every scheduled call.
    static void Reset();
};
