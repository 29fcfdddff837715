#pragma once
// Pauses a game in progress when the player leaves the window.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

/// One object of the scene carries it. A game in progress pauses when the window is minimised
/// (or hidden) and, unless the player turned it off in the settings, when it loses the focus.
/// Getting the window back leaves the game paused: the player resumes it.
class AwayPause final : public Component {
public:
    /// The preference (1: on, the default; 0: off) of the pause on focus loss.
    static constexpr const char* kPauseOnFocusLossKey = "PauseOnFocusLoss";

    /// Whether losing the focus pauses a game.
    static bool PauseOnFocusLoss();
    /// Stores whether losing the focus pauses a game.
    static void SetPauseOnFocusLoss(bool on);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    static void PauseIfPlaying();

    EventToken _focusToken;
    EventToken _minimizedToken;
};
