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

    /// When the next frame is due: a period after the last due time, or now when that is more
    /// than a period ago.
    static Clock::time_point NextDue(Clock::time_point lastDue, Clock::time_point now,
                                     Clock::duration period);
    /// Waits until the next frame is due and returns the real seconds since the previous call.
    double Wait();

private:
    double _rate = 60;
    Clock::duration _period{};
    Clock::time_point _due{};
    Clock::time_point _last{};
    bool _started = false;
};
