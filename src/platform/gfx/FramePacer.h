#pragma once
// Keeps the frame loop at a steady rate when nothing else (vsync) holds it back.

#include <chrono>

/// Sleeps until the next frame is due. Frames that run late do not pile up a debt: the
/// schedule restarts from now, so a stall is followed by normal frames, not a burst.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// `framesPerSecond` <= 0: no limit.
    explicit FramePacer(double framesPerSecond = 60) { SetRate(framesPerSecond); }
    void SetRate(double framesPerSecond);
    double rate() const { return _rate; }

    /// The period of `framesPerSecond`, rounded up to the clock's tick: n periods are never
    /// less than n frames' worth of seconds, so a wait of a whole number of frames is over on
    /// its last frame.
    static Clock::duration PeriodOf(double framesPerSecond);
    /// When the next frame is due: a period after the last due time, or now when that is more
    /// than a period ago.
    static Clock::time_point NextDue(Clock::time_point lastDue, Clock::time_point now,
                                     Clock::duration period);
    /// The moment a frame counts as starting at: when it was due if it has to wait for that,
    /// else now. The sleep's wake-up jitter is left out, so frames on the beat are a period
    /// apart and a wait due on the beat is not put off by a frame at random.
    static Clock::time_point FrameMoment(Clock::time_point due, Clock::time_point now) {
        return due > now ? due : now;
    }
    /// Waits until the next frame is due and returns the seconds since the previous frame's
    /// moment (see FrameMoment).
    double Wait();

private:
    double _rate = 60;
    Clock::duration _period{};
    Clock::time_point _due{};
    Clock::time_point _last{};
    bool _started = false;
};
