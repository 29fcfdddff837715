#pragma once
// Work done once, ahead of the frame that would otherwise do it: at the first moment the
// windowed loop finds nothing on screen moving, or when a start's pause begins.

#include <functional>

#include "platform/engine/Object.h"

/// Class-wide queue of one-off preparations (a pool of objects a later screen takes from, a
/// first use of the graphics driver's programs), so that screen's first frame does not wait.
///
/// A preparation may name an owner: it is dropped, never run, once the owner is destroyed.
class QuietWork {
public:
    /// Queues `work` to run once, at the next quiet moment.
    static void Add(std::function<void()> work, const Object* owner = nullptr);
    /// Runs every queued preparation (what they queue waits for the next moment); true when
    /// one ran.
    static bool RunPending();
    /// Preparations still queued.
    static int PendingCount();
};
