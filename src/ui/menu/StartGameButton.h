#pragma once
// The button of one game mode on the choose-game window (or on the game-over choices).

#include <memory>

#include "ui/menu/GameButton.h"

class GameType;

/// Starts a new game of `gameType` with the chosen shape options, after the start pause. A game
/// still current when the new one is made is saved and disposed first, as quitting does.
class StartGameButton final : public GameButton {
public:
    /// The mode this button starts.
    std::shared_ptr<GameType> gameType;

    /// Copies the shape options into the mode and makes its game after the start pause.
    void DoGameStartAction() override;

protected:
    bool AllowSphere() const override;
    std::string GameName() const override;
};
