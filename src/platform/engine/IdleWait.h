#pragma once
// How long a windowed frame loop may wait for input between frames: while nothing on screen
// moves it sleeps until the next timer, routine or tween is due, instead of running frames at
// the cap that change nothing.

#include <cstdint>

/// Follows the pictures of a loop's frames and says after each how long to wait.
class IdleWait {
public:
    /// Frames in a row with an unchanged picture before the loop starts waiting.
    static constexpr int kStillFramesBeforeWaiting = 2;
    /// The longest wait while the window shows, so whatever reads the clock from its Update
    /// without asking for a frame is at most this late. What changes on screen at a time of
    /// its own (a notice's fade, the banner's next advert) asks for its frame; each wake of a
    /// still menu costs the better part of a millisecond.
    static constexpr double kLongestWait = 2.0;
    /// A hidden or minimised window runs frames at most this often, whatever asks for them,
    /// and none at all while nothing is due.
    static constexpr double kHiddenFramePeriod = 0.1;

    /// After a frame whose picture hashed to `picture` (`shown` false: the window is hidden
    /// and drew nothing), the real seconds to wait for input before the next frame; 0 when the
    /// next frame follows at the usual pace, `framePeriod` seconds on; infinite for a hidden
    /// window with nothing due.
    double AfterFrame(uint64_t picture, bool shown, double framePeriod);

    /// Frames in a row whose picture did not change.
    int stillFrames() const { return _stillFrames; }

private:
    uint64_t _lastPicture = 0;
    bool _havePicture = false;
    int _stillFrames = 0;
};
