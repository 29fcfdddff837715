#pragma once
// The start-up steps every run of the game takes, shared by the application and the benchmarks.

namespace GameStartup {

/// Room the tween pool starts with: every tween of a full block (fly-in, pulses, bursts)
/// without growing mid-game.
inline constexpr int kTweenCapacity = 4000;
inline constexpr int kSequenceCapacity = 50;

/// Sizes the tween pool; before any scene is built.
void ReserveTweens();

/// Hooks the buttons' clicks to the sound manager and starts the class-wide services, once
/// the scene's objects exist and before its first frame. With no remote configuration address
/// the run's one fetch answers at once with the built-in defaults.
void StartServices();

}  // namespace GameStartup
