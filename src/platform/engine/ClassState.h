#pragma once
// One place that knows every piece of class-wide state, so tests can start from a clean slate.

#include <functional>

/// Registry of reset functions for class-wide (static) state.
class ClassState {
public:
    /// Registers a function that puts some class-wide state back to its start-up value.
    /// Functions run in reverse order of registration, so later layers reset first.
    static void Register(std::function<void()> reset);
    /// Resets every registered piece of class-wide state.
    static void ResetAll();
};

/// Registers a reset function at static-initialisation time: `static ClassStateReset r{[]{...}};`
struct ClassStateReset {
    explicit ClassStateReset(std::function<void()> reset) {
        ClassState::Register(std::move(reset));
    }
};
