#pragma once
// The window after every finished game: play again, the bonus treasure, or back to the menu.

#include "platform/engine/Ref.h"
#include "ui/GameUIWindow.h"

class ExtraTreasureButton;
class Text;

/// The screen of the game-over-choices state. Game buttons pressed here start at once, and
/// the quit button leaves without asking.
class GameOverChoicesWindow final : public GameUIWindow {
public:
    /// The scene's choices window, set when it is created.
    static inline Ref<GameOverChoicesWindow> Instance;

    /// The bonus-treasure video button; may be unset.
    Ref<ExtraTreasureButton> extraTreasureButton;
    /// The window's title: what became of the game just played; may be unset.
    Ref<Text> titleText;

    /// The titles after a won game and after a lost one.
    static constexpr const char* kWonTitle = "Well Done!";
    static constexpr const char* kLostTitle = "Game Over";

    /// Shows the window titled after the game's outcome, offers the bonus treasure when it
    /// may be offered and moves the in-house adverts on.
    void DoShowActions(std::function<void()> callback) override;

protected:
    void Awake() override;
};
