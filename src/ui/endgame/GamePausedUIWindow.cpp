/*
 * Registers itself as the screen of gamePaused; neither opening the settings nor closing the
 * window requests another state, so the game's state is left to other code.
 */
#include "ui/endgame/GamePausedUIWindow.h"

#include "audio/SettingsUI.h"
#include "platform/engine/ClassState.h"
#include "ui/UIManager.h"

namespace {

const ClassStateReset kResetInstance{[] { GamePausedUIWindow::Instance.Reset(); }};

}  // namespace

void GamePausedUIWindow::ShowSettings() {
    UIManager::ShowUI(SettingsUI::Instance);
}

void GamePausedUIWindow::Close() {
    UIManager::HideUI(this);
}

void GamePausedUIWindow::Awake() {
    GameUIWindow::Awake();
    Instance = this;
    UIManager::SetStateScreen(UIManager::State::gamePaused, this);
}
