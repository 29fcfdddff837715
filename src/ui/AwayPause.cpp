/*
 * Pauses a running game when the window loses the focus or is minimised. Enabling subscribes to
 * both input events and disabling releases both tokens. The preference is read at each focus loss,
 * so a changed setting applies from the next one on.
 */
#include "ui/AwayPause.h"

#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "ui/UIManager.h"

bool AwayPause::PauseOnFocusLoss() {
    return PlayerPrefs::GetInt(kPauseOnFocusLossKey, 1) != 0;
}

void AwayPause::SetPauseOnFocusLoss(bool on) {
    PlayerPrefs::SetInt(kPauseOnFocusLossKey, on ? 1 : 0);
    PlayerPrefs::Save();
}

void AwayPause::PauseIfPlaying() {
    // Other states are left alone, so leaving the window in a menu does not turn it into a paused
    // game.
    if (UIManager::GetState() == UIManager::State::gameInProgress) {
        UIManager::SetState(UIManager::State::gamePaused);
    }
}

void AwayPause::OnEnable() {
    _focusToken = Input::onFocusChanged.Subscribe([](bool hasFocus) {
        if (!hasFocus && PauseOnFocusLoss()) {
            PauseIfPlaying();
        }
    });
    _minimizedToken = Input::onMinimizedChanged.Subscribe([](bool minimized) {
        if (minimized) {
            PauseIfPlaying();
        }
    });
}

void AwayPause::OnDisable() {
    Input::onFocusChanged.Unsubscribe(_focusToken);
    Input::onMinimizedChanged.Unsubscribe(_minimizedToken);
}
