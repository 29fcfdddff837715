#pragma once
// The game clock. The engine advances it once per frame; game code only reads it.
//
// Time is kept in double precision so that long sessions do not lose milliseconds; the float
// readers give what the game logic computes with.

#include <cstdint>

/// Class-wide clock readings for the current frame.
class Time {
public:
    /// Tolerance for "has this much time passed": 0.5 s in steps of 0.1 s falls short by
    /// ~1e-17, and a wait must not lose a frame to that.
    static constexpr double kWaitEpsilon = 1e-9;

    /// Scaled game seconds since start-up.
    static float time() { return static_cast<float>(_time); }
    static double timeAsDouble() { return _time; }
    /// Scaled seconds the current frame advanced the game clock by.
    static float deltaTime() { return static_cast<float>(_deltaTime); }
    /// Real seconds since start-up, ignoring the time scale.
    static float unscaledTime() { return static_cast<float>(_unscaledTime); }
    static double unscaledTimeAsDouble() { return _unscaledTime; }
    static float unscaledDeltaTime() { return static_cast<float>(_unscaledDeltaTime); }
    /// Multiplier applied to game time (0 pauses it).
    static float timeScale() { return static_cast<float>(_timeScale); }
    static void SetTimeScale(float scale);
    /// Frames begun since start-up (the first frame is 1).
    static int64_t frameCount() { return _frameCount; }
    /// The fixed length of one physics step, in game seconds.
    static float fixedDeltaTime() { return static_cast<float>(_fixedDeltaTime); }
    static void SetFixedDeltaTime(float seconds);
    /// Physics steps taken since start-up.
    static int64_t physicsStepCount() { return _physicsSteps; }

    /// Begins a frame that lasted `unscaledSeconds` of real time (the engine's frame loop).
    static void BeginFrame(double unscaledSeconds);
    /// Counts one physics step (the engine's frame loop).
    static void CountPhysicsStep() { ++_physicsSteps; }
    /// Back to zero at time scale 1.
    static void Reset();

private:
    static inline double _time = 0;
    static inline double _deltaTime = 0;
    static inline double _unscaledTime = 0;
    static inline double _unscaledDeltaTime = 0;
    static inline double _timeScale = 1;
    static inline double _fixedDeltaTime = 0.02;
    static inline int64_t _frameCount = 0;
    static inline int64_t _physicsSteps = 0;
};
