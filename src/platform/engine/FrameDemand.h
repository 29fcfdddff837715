#pragma once
// When the next frame is needed, so a windowed loop can wait for input while nothing on screen
// moves instead of running frames that change nothing.

#include <limits>

/// Class-wide record of when the engine next has work to do.
class FrameDemand {
public:
    /// No frame is needed until input arrives.
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    /// Asks for a frame within `realSeconds` (0: the very next one). An ask holds for the frame
    /// being run only: what keeps changing asks again every frame.
    static void Within(double realSeconds);
    /// Asks for a frame once `gameSeconds` of scaled game time have passed (not while the time
    /// scale holds game time still).
    static void WithinGameTime(double gameSeconds);
    /// Real seconds from now until the engine next has something to do: the earliest of this
    /// frame's asks, the delayed calls and the routines' waits; kNever when nothing is due.
    static double SecondsUntilDue();
    /// Real seconds until `gameSeconds` of scaled game time have passed at today's time scale.
    static double RealSecondsFor(double gameSeconds);

    /// Forgets the asks of the last frame (the engine's frame loop, at the start of a frame).
    static void BeginFrame();

private:
    static inline double _asked = kNever;
};
