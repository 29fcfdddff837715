#pragma once
// The quit button: leaves the game for the main menu, asking first while a game is under way.

#include "ui/UIButton.h"

/// On the game-over choices the finished game is disposed at once; during a game the player
/// is asked, and a yes saves the game's state before it is disposed.
class QuitGameButton final : public UIButton {
public:
    /// Clicks, then quits or asks as the current state says.
    void OnButtonClicked() override;
};
