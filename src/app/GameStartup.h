#pragma once
// The start-up steps every run of the game takes, shared by the application and the benchmarks.

#include <memory>

class RemoteConfigService;

namespace GameStartup {

/// Room the tween pool starts with: every tween of a full block (fly-in, pulses, bursts)
/// without growing mid-game.
inline constexpr int kTweenCapacity = 4000;
inline constexpr int kSequenceCapacity = 50;

/// Sizes the tween pool; before any scene is built.
void ReserveTweens();

/// Hooks the buttons' clicks to the sound manager and starts the class-wide services, once
/// the scene's objects exist and before its first frame. The run's one remote configuration
/// fetch goes to `remoteConfig`; without one it answers Default on the first frame.
void StartServices(std::shared_ptr<RemoteConfigService> remoteConfig = nullptr);

}  // namespace GameStartup
