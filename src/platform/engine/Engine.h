#pragma once
// The frame loop: runs every phase of one frame in the fixed order the game relies on.

#include <functional>

/// The phases of a frame, in the order they run.
enum class FramePhase {
    Input,         // platform events become pointer and key state
    Interface,     // pointer events reach the interface elements and the scene
    Update,        // Start (first frame) and Update of every component
    Routines,      // resumed routines
    DelayedCalls,  // due delayed calls
    Tweens,        // running tweens
    LateUpdate,    // LateUpdate of every component
    Physics,       // fixed physics steps, with FixedUpdate and physics-step routines
    Render,        // drawing
    EndOfFrame,    // after drawing, before deferred destroys
};

/// Identifies a frame hook so it can be removed.
struct FrameHookHandle {
    int id = 0;
};

/// Class-wide frame runner.
class Engine {
public:
    /// Adds a call made every frame in `phase` (after the built-in work of that phase). Within
    /// a phase, hooks run in the order they were added. The physics phase calls its hooks once
    /// per fixed step.
    static FrameHookHandle AddFrameHook(FramePhase phase, std::function<void()> hook);
    static void RemoveFrameHook(FrameHookHandle& handle);

    /// Runs one frame that lasted `unscaledSeconds` of real time.
    static void RunFrame(double unscaledSeconds);
    /// The fixed frame length of headless runs.
    static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
    /// Physics steps per frame are capped so a long stall cannot snowball.
    static constexpr int kMaxPhysicsStepsPerFrame = 8;

    /// Puts every piece of class-wide state back to its start-up value: destroys every scene
    /// (with call-backs), stops routines, drops delayed calls and hooks, resets the clock, the
    /// random generator, the record cache and every registered class-wide service. The log is
    /// left alone so a test can capture across a reset.
    static void ResetAll();
};
