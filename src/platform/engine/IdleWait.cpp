#include "platform/engine/IdleWait.h"

#include <algorithm>

#include "platform/engine/FrameDemand.h"

double IdleWait::AfterFrame(uint64_t picture, bool shown, double framePeriod) {
    const double due = FrameDemand::SecondsUntilDue();
    if (!shown) {
        // Nobody sees the frames: they only run what is due, and with nothing due the loop
        // sleeps until the window comes back (or anything else arrives).
        return std::max(due, kHiddenFramePeriod);
    }
    if (_havePicture && picture == _lastPicture) {
        ++_stillFrames;
    } else {
        _stillFrames = 0;
    }
    _lastPicture = picture;
    _havePicture = true;
    if (_stillFrames < kStillFramesBeforeWaiting || due <= framePeriod) {
        return 0;
    }
    return std::min(due, kLongestWait);
}
