#pragma once
// Deals a fixed block's designs again among its cubes when no pair of them can be seen, so a
// game whose block cannot be turned can always be finished.

#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "platform/engine/Math.h"

class Game;
class GameBlock;

/// Owned by a block. Each time the block changes (a pair removed, the zoom released, the
/// fly-in over) in a game that cannot be turned, it looks for two cubes of one design that the
/// camera can see; when there are none, the cubes trade places in a short shuffle, after which
/// at least one pair can be seen. It costs nothing: no points, no time of its own.
class BlockRedeal {
public:
    /// Seconds the shuffle takes; taps on the block are ignored meanwhile.
    static constexpr float kDuration = 0.6f;
    /// Deals in a row (with no pair removed between) before the block stops trying.
    static constexpr int kMaxDealsInARow = 3;

    /// Looks again once the cubes are in place at game time `settledAt` (a new fly-in).
    void Restart(float settledAt);
    /// Called every frame of play (the game in progress, no question shown).
    void Update(GameBlock& block, const Game& game);
    /// True while the cubes are moving to their new places.
    bool isDealing() const;
    /// Deals made on this block so far.
    int deals() const { return _deals; }

    /// New local places for the cubes of `block.cubes` (by index): the places they hold, dealt
    /// among them so that two cubes of one design can be seen from `eye`. When fewer than two
    /// places can be seen at all, a hidden cube moves to a free place of the block that can.
    /// None when no arrangement shows a pair.
    static std::optional<std::vector<Vector3>> Deal(GameBlock& block, const Vector3& eye);

private:
    static void Animate(GameBlock& block, const std::vector<Vector3>& places);

    size_t _checkedCount = std::numeric_limits<size_t>::max();
    float _checkedDepth = 0;
    bool _recheck = true;
    float _busyUntil = 0;
    int _deals = 0;
    int _inARow = 0;
};
