/*
 * Advances the class-wide clock and keeps bad settings out, so neither scaled nor real time runs
 * backwards.
 */
#include "platform/engine/Time.h"

#include <algorithm>

void Time::SetTimeScale(float scale) {
    _timeScale = std::max(0.0f, scale);
}

void Time::SetFixedDeltaTime(float seconds) {
    // Zero or less is ignored and the old step stays.
    if (seconds > 0) {
        _fixedDeltaTime = seconds;
    }
}

void Time::BeginFrame(double unscaledSeconds) {
    unscaledSeconds = std::max(0.0, unscaledSeconds);
    ++_frameCount;
    _unscaledDeltaTime = unscaledSeconds;
    _unscaledTime += unscaledSeconds;
    // At scale 0.5, a 0.02 s frame adds 0.01 s.
    _deltaTime = unscaledSeconds * _timeScale;
    _time += _deltaTime;
}

void Time::Reset() {
    _time = _deltaTime = _unscaledTime = _unscaledDeltaTime = 0;
    _timeScale = 1;
    _fixedDeltaTime = 0.02;
    _frameCount = 0;
    _physicsSteps = 0;
}
