/*
 * Follows one pointer from its press and turns it into a pan once it has travelled far enough.
 * Pointer events only update positions and state; listeners are called from EndFrame, so several
 * moves in a frame become one report. A release is therefore remembered until EndFrame has sent
 * the last movement and the completion.
 */
#include "platform/input/PanRecognizer.h"

#include <algorithm>

#include "platform/input/TouchGestures.h"

PanRecognizer::PanRecognizer(float minimumDistanceCm) {
    SetMinimumDistanceCm(minimumDistanceCm);
}

void PanRecognizer::SetMinimumDistanceCm(float centimetres) {
    _minimumDistanceCm = centimetres > 0 ? centimetres : 0;
}

float PanRecognizer::MinimumDistancePixels() const {
    return _minimumDistanceCm * TouchGestures::ScreenPixelsPerCm();
}

void PanRecognizer::HandlePointer(const PointerEvent& event, bool overUi) {
    if (event.phase == PointerEvent::Phase::Down) {
        if (_state != State::Idle || (ignoresPointersOverUi && overUi)) {
            return;
        }
        _state = State::Possible;
        _pointerId = event.pointerId;
        _start = _current = _lastReported = event.position;
        _delta = {0, 0};
        _released = false;
        return;
    }
    if (_state == State::Idle || event.pointerId != _pointerId || _released) {
        return;
    }
    // The release position counts too: with a 20 pixel minimum, a press at x = 100 released at x =
    // 125 is still a pan, reported as 25 and completed in the same EndFrame.
    _current = event.position;
    if (_state == State::Possible && glm::length(_current - _start) >= MinimumDistancePixels()) {
        _state = State::Recognized;
    }
    if (event.phase == PointerEvent::Phase::Up || event.phase == PointerEvent::Phase::Cancel) {
        if (_state == State::Possible) {
            Reset();  // released before it became a pan: nothing to report
        } else {
            _released = true;
        }
    }
}

void PanRecognizer::EndFrame() {
    if (_state != State::Recognized) {
        return;
    }
    if (_current != _lastReported) {
        ReportMovement();
    }
    // A listener may have removed this recogniser (and so reset it) during the report.
    if (_state == State::Recognized && _released) {
        gestureComplete.Raise(*this);
        if (_state == State::Recognized && _released) {
            // Reset clears the delta, so it is put back to keep the last movement readable after
            // the pan.
            Vector2 last = _delta;
            Reset();
            _delta = last;
        }
    }
}

void PanRecognizer::Reset() {
    _state = State::Idle;
    _pointerId = -1;
    _released = false;
    _delta = {0, 0};
}

void PanRecognizer::ReportMovement() {
    _delta = _current - _lastReported;
    _lastReported = _current;
    gestureRecognized.Raise(*this);
}
