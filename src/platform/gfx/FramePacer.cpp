/*
 * Computes when each frame is due, sleeps until then and reports the time between frame moments;
 * the first Wait only starts the schedule and returns 0.
 */
#include "platform/gfx/FramePacer.h"

#include <thread>

void FramePacer::SetRate(double framesPerSecond) {
    _rate = framesPerSecond;
    _period = PeriodOf(framesPerSecond);
}

FramePacer::Clock::duration FramePacer::PeriodOf(double framesPerSecond) {
    return framesPerSecond > 0 ? std::chrono::ceil<Clock::duration>(
                                     std::chrono::duration<double>(1.0 / framesPerSecond))
                               : Clock::duration::zero();
}

FramePacer::Clock::time_point FramePacer::NextDue(Clock::time_point lastDue, Clock::time_point now,
                                                  Clock::duration period) {
    // With a period of 16 ms and the last due time at 100: at 110 the next is 116; at 130 it is
    // still 116, so the following one is 132 and the lateness is caught up; at 140 it becomes 140.
    Clock::time_point due = lastDue + period;
    // More than a whole frame late: start the schedule again from now.
    return due + period < now ? now : due;
}

double FramePacer::Wait() {
    Clock::time_point now = Clock::now();
    if (!_started) {
        _started = true;
        _due = now;
        _last = now;
        return 0;
    }
    if (_period > Clock::duration::zero()) {
        _due = NextDue(_due, now, _period);
        if (_due > now) {
            std::this_thread::sleep_until(_due);
        }
        now = FrameMoment(_due, now);
    }
    double seconds = std::chrono::duration<double>(now - _last).count();
    _last = now;
    return seconds;
}
