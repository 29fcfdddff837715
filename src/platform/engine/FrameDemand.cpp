/*
 * Merges this frame's asks with the waits of delayed calls and routines into one delay; the
 * soonest wins.
 */
#include "platform/engine/FrameDemand.h"

#include <algorithm>

#include "platform/engine/DelayedCall.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

void FrameDemand::Within(double realSeconds) {
    _asked = std::min(_asked, std::max(0.0, realSeconds));
}

void FrameDemand::WithinGameTime(double gameSeconds) {
    Within(RealSecondsFor(gameSeconds));
}

double FrameDemand::RealSecondsFor(double gameSeconds) {
    if (gameSeconds <= 0) {
        return 0;
    }
    const double scale = Time::timeScale();
    // At scale 0.5, 3 game seconds take 6 real ones; at 0 game time stands still, so no frame is
    // due.
    return scale > 0 ? gameSeconds / scale : kNever;
}

double FrameDemand::SecondsUntilDue() {
    return std::min({_asked, DelayedCall::SecondsUntilNextDue(), World::SecondsUntilRoutineDue()});
}

void FrameDemand::BeginFrame() {
    _asked = kNever;
}
