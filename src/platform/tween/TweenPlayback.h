#pragma once
// Internal: moves tweens and sequences through time: delays, loops, eases, nested steps and
// the call-backs passed on the way.

#include <cstdint>
#include <functional>

#include "platform/tween/TweenSlot.h"

/// Time handling of tween slots, by slot index.
class TweenPlayback {
public:
    /// Tolerance for time comparisons, so float frame times never lose a frame at a boundary.
    static constexpr double kEpsilon = 1e-6;

    /// Advances a playing top-level tween by `seconds` and completes it at its end.
    static void Advance(uint32_t index, double seconds);
    /// Jumps to the end (an endless tween: the end of its current loop) and completes it.
    static void Complete(uint32_t index);
    /// Puts the start values back and the play head at the beginning, paused.
    static void Rewind(uint32_t index);

    /// All loops' length; infinity when endless.
    static double TotalDuration(const TweenSlot& slot);
    /// The loop a position falls in, and how far into it (a boundary starts the next loop
    /// unless `endOfLoop`).
    static int LoopAt(const TweenSlot& slot, double position, bool endOfLoop, double& inLoop);
    /// Calls one of the slot's call-backs; false when the slot was killed meanwhile.
    static bool Invoke(uint32_t index, std::function<void()> TweenSlot::*call);
};
