#pragma once
// The won window of a timed game: shows the time taken and posts it before the player may
// continue.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Ref.h"
#include "ui/GameUIWindow.h"

class Button;
class Text;
class TimedGame;

/// The screen of the timed-won state. Whether the continue button starts non-interactive is
/// the scene's choice; the window frees it once the time is posted, or at once for a time
/// that cannot be recorded (it is then neither posted nor stored).
class TimedGameWonWindow final : public GameUIWindow {
public:
    /// The scene's timed-won window, set when it is created.
    static inline Ref<TimedGameWonWindow> Instance;

    /// The time taken.
    Ref<Text> timeText;
    /// Closes the window.
    Ref<Button> continueButton;
    /// The finished game while the window is open.
    std::shared_ptr<TimedGame> game;
    /// Reused for the time text.
    std::string scoreBuilder;

    /// Shows the window, plays "Success", shows the time and posts it.
    void DoShowActions(std::function<void()> callback) override;
    /// Hides the window and asks for the next screen: for a new best time the high-score
    /// window (and the time is stored), else the treasure chest; a result that is not legal
    /// leads to the game-over choices.
    void Close();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    int64_t _elapsed = 0;
};
