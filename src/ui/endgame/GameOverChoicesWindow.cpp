#include "ui/endgame/GameOverChoicesWindow.h"

#include "ads/InHouseAdvertCycler.h"
#include "core/Game.h"
#include "platform/canvas/Text.h"
#include "platform/engine/ClassState.h"
#include "ui/UIManager.h"

namespace {

const ClassStateReset kResetInstance{[] { GameOverChoicesWindow::Instance.Reset(); }};

}  // namespace

void GameOverChoicesWindow::DoShowActions(std::function<void()> callback) {
    if (callback) {
        callback();
    }
    if (titleText) {
        titleText->text = Game::LastGameWon ? kWonTitle : kLostTitle;
    }
    // The bonus-treasure button is asked to offer itself here (ShowIfReady) as soon as its
    // class is part of the game; until then only the adverts move on.
    InHouseAdvertCycler::UpDateAdDisplay();
}

void GameOverChoicesWindow::Awake() {
    GameUIWindow::Awake();
    Instance = this;
    UIManager::SetStateScreen(UIManager::State::gameOverChoices, this);
}
