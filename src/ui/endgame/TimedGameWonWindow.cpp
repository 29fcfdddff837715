/*
 * Shows a won timed game's time, posts it and leads on to the next state. DoShowActions takes the
 * current game and keeps its elapsed time in _elapsed, which serves the text, the post and the
 * later record. Close decides from the game's result and stores a best time last. Without a timed
 * game, the button is freed and Close goes to the game-over choices.
 */
#include "ui/endgame/TimedGameWonWindow.h"

#include <chrono>

#include "audio/SoundManager.h"
#include "core/TimedGame.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Text.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/Log.h"
#include "services/GPGScoreManager.h"
#include "ui/UIManager.h"
#include "ui/endgame/EndOfGameFlow.h"

namespace {

const ClassStateReset kResetInstance{[] { TimedGameWonWindow::Instance.Reset(); }};

void SetInteractable(const Ref<Button>& button, bool interactable) {
    if (button) {
        button->interactable = interactable;
    }
}

}  // namespace

void TimedGameWonWindow::DoShowActions(std::function<void()> callback) {
    game = std::dynamic_pointer_cast<TimedGame>(Game::current());
    if (callback) {
        callback();
    }
    Brisko::Sound::SoundManager::PlaySFX("Success", 1);
    if (!game) {
        Log::Warning("The timed-won window opened without a timed game");
        SetInteractable(continueButton, true);
        return;
    }
    // The game's clock stopped at its end time.
    _elapsed = game->elapsedTime();
    // The elapsed time is a count of milliseconds, converted here to the tick unit handed to the
    // formatter; the text lands in scoreBuilder.
    Brisko::GPG::GPGScoreManager::SetScoreBuilderContents(
        scoreBuilder, std::chrono::duration_cast<TickDuration>(std::chrono::milliseconds(_elapsed)),
        game->gameType.get());
    if (timeText) {
        timeText->text = scoreBuilder;
    }
    // A result that is not legal is still shown but not posted, so no answer would come to free
    // the button.
    if (!game->scoreResult.isLegal) {
        SetInteractable(continueButton, true);
        return;
    }
    Ref<Button> button = continueButton;
    // The answer's value is ignored: a failed post frees the button as well.
    game->PostTime(_elapsed, [button](bool) { SetInteractable(button, true); });
}

void TimedGameWonWindow::Close() {
    // Hiding can run OnDisable, which clears the member; this copy keeps the game, and the result
    // referred to below, alive to the end.
    std::shared_ptr<TimedGame> finished = game;
    UIManager::HideUI(this);
    if (!finished) {
        UIManager::SetState(UIManager::State::gameOverChoices);
        return;
    }
    const Game::SetScoreResult& result = finished->scoreResult;
    // Read before UpdateBestTime, since storing the new time could change what counts as a record.
    const bool isRecord = result.isBestTime();
    UIManager::SetState(endgame::NextStateAfterWin(result, isRecord));
    if (result.isLegal && isRecord) {
        finished->UpdateBestTime(_elapsed, true);
    }
}

void TimedGameWonWindow::Awake() {
    GameUIWindow::Awake();
    scoreBuilder.reserve(100);
    Instance = this;
    UIManager::SetStateScreen(UIManager::State::timedGameWon, this);
}

void TimedGameWonWindow::OnDisable() {
    game.reset();
}
