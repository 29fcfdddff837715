/*
 * Awake registers the window as the screen of the gameLost state, and Close hides it and requests
 * gameOverChoices. The next window is thus reached through the UI manager's state, not by a direct
 * call.
 */
#include "ui/endgame/GameLostWindow.h"

#include "audio/SoundManager.h"
#include "platform/engine/ClassState.h"
#include "ui/UIManager.h"

namespace {

const ClassStateReset kResetInstance{[] { GameLostWindow::Instance.Reset(); }};

}  // namespace

void GameLostWindow::DoShowActions(std::function<void()> callback) {
    if (callback) {
        callback();
    }
    Brisko::Sound::SoundManager::PlaySFX("Lose", 1);
}

void GameLostWindow::Close() {
    UIManager::HideUI(this);
    UIManager::SetState(UIManager::State::gameOverChoices);
}

void GameLostWindow::Awake() {
    GameUIWindow::Awake();
    Instance = this;
    UIManager::SetStateScreen(UIManager::State::gameLost, this);
}
