#pragma once
// What a cube does to tell the player a tap went wrong.

class Cube;

namespace CubeFeedback {

/// Seconds the red flash and the shake of a wrong pair take.
inline constexpr float kWrongPairSeconds = 0.45f;

/// Flashes the cube red and shakes it sideways on the screen, ending where it stood (a move
/// under way, such as the fly-in, carries on undisturbed). With reduced motion the cube only
/// glows a soft red that comes and goes smoothly.
void WrongPair(Cube& cube);

}  // namespace CubeFeedback
