#pragma once
// What the game benchmarks share: the main scene set up as the app does it, and a "Giant" game
// started from it and left running past its fly-in.

#include <string>

namespace BenchGame {

/// Sizes the tween pool as the app's start-up does (the room of a full block), so the block's
/// tweens are made and found as in the game. Keep equal to the app's values.
void ReserveTweensAsTheApp();

/// Builds the main scene with the app's services on silent audio and in-memory preferences.
/// The renderer to draw with must be current already.
void StartMainScene();

/// Starts a "Giant" game as its start button does (the instructions already seen) and runs
/// frames until the cubes have flown in. Empty on success, else why not.
std::string StartGiantPastFlyIn(double frameSeconds);

}  // namespace BenchGame
