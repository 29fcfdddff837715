#pragma once
// The hint: one matching pair the player can see right now, shown for a moment at a price.

#include <cstdint>
#include <optional>

#include "platform/engine/Ref.h"

class Camera;
class Cube;
class GameBlock;

namespace Hint {

/// Seconds the two cubes of a hint stay framed.
inline constexpr float kShowSeconds = 2.0f;
/// What a hint adds to a timed game's elapsed time, in ms.
inline constexpr int64_t kTimedPenaltyMs = 10000;
/// Seconds the hint's message stays on screen.
inline constexpr float kMessageSeconds = 3.0f;

inline constexpr const char* kNoPairTurnText = "No pair in sight: turn the block to find one.";
inline constexpr const char* kNoPairFixedText = "No pair in sight yet.";

/// Two cubes of one design.
struct Pair {
    Ref<Cube> first;
    Ref<Cube> second;
};

/// What asking for a hint did.
enum class Outcome {
    /// A pair is framed and the hint was charged and counted.
    shown,
    /// No pair can be seen; nothing was charged.
    noPairInSight,
    /// No game is being played (a window is open, the block is dealing): nothing happened.
    unavailable,
};

/// A pair of shown cubes that `camera` sees (a face of each on screen and not hidden by other
/// cubes) and that the current game lets the player take; none when there is no such pair.
std::optional<Pair> FindVisiblePair(const GameBlock& block, const Camera& camera);

/// The hint button's and the H key's work on the current game: frames a visible pair for
/// `kShowSeconds`, charges the game for it and counts it.
Outcome Request();

/// The message the last request left for the player ("" after a shown hint).
const char* LastMessage();

}  // namespace Hint
