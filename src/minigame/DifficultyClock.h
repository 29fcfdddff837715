#pragma once
// The mini-game's difficulty clock: time played, normalised over the difficulty duration.

namespace Brisko::MiniGame {

/// Counts game seconds from a start; while held (game over) it stands still, so time spent on
/// a menu does not make the next life harder.
class DifficultyClock {
public:
    /// The multiplier of speeds, fire and spawn rates at the clock's start and end.
    static constexpr float kStartSpeedMultiplier = 0.75f;
    static constexpr float kEndSpeedMultiplier = 2.25f;

    /// Starts counting from now.
    void Reset();
    /// Moves the start forward by this frame's game time (call once a frame while held).
    void Hold();
    /// Game seconds played.
    float TimePlayed() const;
    /// Time played over `duration`, clamped to [0, 1].
    float NormalisedTimePlayed(float duration) const;
    /// From 0.75 at the start to 2.25 at the end of `duration`.
    float SpeedDifficultyMultiplier(float duration) const;
    /// The game time the clock counts from.
    double startTime() const { return _startTime; }

private:
    double _startTime = 0;
};

}  // namespace Brisko::MiniGame
