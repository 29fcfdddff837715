#pragma once
// The picture search mode: every design stays hidden until its cube is tapped.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/PointsGame.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/Ref.h"

/// A points game of memory on a block of few designs. A tapped cube shows its design; a wrong
/// pair stays visible for a second, then both hide again. Peeking (tapping the shown cube again
/// to hide it) costs 0, 1, 2, ... up to 25 points, until the next pair attempt.
class PictureSearch : public PointsGame {
public:
    /// Seconds a wrong pair stays visible.
    static constexpr float kWrongPairDisplay = 1.0f;
    /// The largest peek penalty.
    static constexpr int32_t kMaxPeekPenalty = 25;

    /// The cubes showing their design (at most two in play).
    std::vector<Ref<Cube>> revealedCubes;
    /// The penalty of the next peek.
    int32_t sameCubesClicked = 0;

    /// Starts the game with every cube hidden.
    void CreateGame(std::shared_ptr<GameType> type) override;
    /// Drops a wrong pair still on show, starts again with every cube hidden.
    void RestartGame() override;
    /// Refuses taps while two cubes show; otherwise shows the tapped cube.
    bool ValidateCubeClick(Cube& cube) override;
    /// The points-game check, then the peek penalty for a repeat tap on the shown cube.
    MatchType CheckForCubeMatch(Cube& cube) override;
    /// Leaves a wrong pair on show for a second, then hides it and deselects.
    void HandleUnmatchedPair() override;
    /// Hides the deselected cubes, then stops their pulses and plays the deselection sound.
    void GameBlock_OnCubeDeselected(const std::vector<Ref<Cube>>& cubes) override;
    /// Shows every cube again, so pooled cubes keep their designs, then ends the game.
    void Dispose() override;

    /// The peek penalty.
    void WriteProgress(nlohmann::json& state) const override;
    /// Takes the peek penalty back.
    bool ReadProgress(const nlohmann::json& state) override;
    /// The selected cube shows its design again.
    void RestoreSelection(const std::vector<Ref<Cube>>& selection) override;

    /// Gives the cube the plain hidden face.
    void HideCube(Cube& cube);
    /// True while a wrong pair waits to be hidden.
    bool IsWrongPairShowing() const;
    /// Not while a cube shows its design: dealing would move a shown design.
    bool CanDealAgain() const override { return revealedCubes.empty() && !IsWrongPairShowing(); }

private:
    void HideEveryCube();
    void RevealEveryCube();
    void HideWrongPair();

    DelayedCallHandle _hideWrongPair;
};
