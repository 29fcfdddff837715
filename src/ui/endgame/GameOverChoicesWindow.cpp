/*
 * Registers itself as the screen of gameOverChoices, and on each showing sets the title, the bonus
 * button and the advert after running the caller's call-back.
 */
#include "ui/endgame/GameOverChoicesWindow.h"

#include "ads/InHouseAdvertCycler.h"
#include "collection/ExtraTreasureButton.h"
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
        // The outcome comes from a static member of Game, so the title needs no current game
        // object.
        titleText->text = Game::LastGameWon ? kWonTitle : kLostTitle;
    }
    if (extraTreasureButton) {
        extraTreasureButton->ShowIfReady();
    }
    InHouseAdvertCycler::UpDateAdDisplay();
}

void GameOverChoicesWindow::Awake() {
    GameUIWindow::Awake();
    Instance = this;
    UIManager::SetStateScreen(UIManager::State::gameOverChoices, this);
}
