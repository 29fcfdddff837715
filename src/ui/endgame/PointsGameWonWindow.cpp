/*
 * Counts a finished points game's collection bonus into its score, then stores and posts the
 * total. DoShowActions takes the current game and starts CountInBonus, which raises the score in
 * steps and ends in FinishCount; the answer to the post frees the continue button. Close picks the
 * next state from the game's result. The game is held only while the window is enabled, and that
 * pointer also keeps the count going.
 */
#include "ui/endgame/PointsGameWonWindow.h"

#include <algorithm>
#include <utility>

#include "audio/SoundManager.h"
#include "core/CubeBuilder.h"
#include "core/PointsGame.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Text.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/Log.h"
#include "ui/UIManager.h"
#include "ui/endgame/EndOfGameFlow.h"

namespace {

const ClassStateReset kResetInstance{[] { PointsGameWonWindow::Instance.Reset(); }};

void SetInteractable(const Ref<Button>& button, bool interactable) {
    if (button) {
        button->interactable = interactable;
    }
}

}  // namespace

// A bonus of 1200 gives steps of 10. A bonus of 300 would give 2.5, which is raised to 5 and takes
// 60 passes instead of 120.
double PointsGameWonWindow::CountStep(int64_t collectionBonus) {
    return std::max(static_cast<double>(collectionBonus) / kCountPasses, kMinCountStep);
}

const char* PointsGameWonWindow::TitleFor(const PointsGame* game) {
    // The cube builder ends when its block has grown whole, not when it is empty.
    return dynamic_cast<const CubeBuilder*>(game) != nullptr ? kBuiltTitle : kClearedTitle;
}

void PointsGameWonWindow::DoShowActions(std::function<void()> callback) {
    if (callback) {
        callback();
    }
    Brisko::Sound::SoundManager::PlaySFX("Success", 1);
    // The count writes only the bonus text itself; the score text follows this event. Assigning
    // anew on each showing replaces the subscription dropped in OnDisable.
    _scoreUpdated = EventSubscription<int64_t>(
        PointsGame::OnScoreUpdated, [this](int64_t score) { ShowNumber(scoreText, score); });
    game = std::dynamic_pointer_cast<PointsGame>(Game::current());
    if (titleText) {
        titleText->text = TitleFor(game.get());
    }
    if (!game) {
        // Nothing to count: the player must still be able to go on.
        Log::Warning("The points-won window opened without a points game");
        SetInteractable(continueButton, true);
        return;
    }
    ShowNumber(scoreText, game->score());
    // A result that cannot be recorded waits for no posting.
    SetInteractable(continueButton, !game->scoreResult.isLegal);
    ShowNumber(collectionBonusText, 0);
    StartCoroutine(CountInBonus(CountStep(game->collectionBonus())));
}

void PointsGameWonWindow::Close() {
    // Hiding the window lets go of the game; keep it for the decision.
    std::shared_ptr<PointsGame> finished = game;
    UIManager::HideUI(this);
    if (!finished) {
        UIManager::SetState(UIManager::State::gameOverChoices);
        return;
    }
    const Game::SetScoreResult& result = finished->scoreResult;
    UIManager::SetState(endgame::NextStateAfterWin(result, result.isHighScore()));
}

void PointsGameWonWindow::Awake() {
    GameUIWindow::Awake();
    scoreBuilder.reserve(100);
    Instance = this;
    UIManager::SetStateScreen(UIManager::State::pointsGameWon, this);
}

void PointsGameWonWindow::OnDisable() {
    _scoreUpdated.Reset();
    game.reset();
}

// Each pass starts from the game's own score, not from a running total kept here. With a score of
// 1000, a bonus of 300 and a total of 1300, the first pass sets 1005 and shows a bonus of 5.
Routine PointsGameWonWindow::CountInBonus(double step) {
    // Runs on the window: hiding it stops the count.
    while (game) {
        const int64_t total = game->totalScore();
        // Also covers a bonus of zero: the first pass finishes without moving any points.
        if (game->score() >= total) {
            FinishCount();
            co_return;
        }
        double moved = static_cast<double>(game->score()) + step;
        // Caps the last step, so a score of 1298 with a step of 5 ends at 1300, not 1303.
        moved = std::min(moved, static_cast<double>(total));
        // Drops the fraction: a step of 8.33 moves 8 points a pass. The minimum step of 5 keeps
        // the truncated move above zero.
        const auto counted = static_cast<int64_t>(moved);
        game->UpdateScore(counted, Game::ScoreUpdateType::onlyIfBetter);
        // The record follows the count only once the score passes the previous one; FinishCount
        // then repeats the update with the full total and true.
        if (game->score() > game->scoreResult.previousHighScore) {
            game->UpdateHiScore(game->score(), false);
        }
        ShowNumber(collectionBonusText, counted + game->collectionBonus() - total);
        co_await wait;
    }
}

void PointsGameWonWindow::FinishCount() {
    if (!game->scoreResult.isLegal) {
        // Neither stored nor posted; the button was freed when the window opened.
        return;
    }
    game->UpdateHiScore(game->totalScore(), true);
    // The call-back captures the button rather than this window, as the answer may come after the
    // window has closed.
    Ref<Button> button = continueButton;
    game->PostScore(game->totalScore(), [button](bool) { SetInteractable(button, true); });
}

void PointsGameWonWindow::ShowNumber(const Ref<Text>& text, int64_t value) {
    if (!text) {
        return;
    }
    scoreBuilder.clear();
    scoreBuilder += std::to_string(value);
    text->text = scoreBuilder;
}
