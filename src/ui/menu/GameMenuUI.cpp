/*
 * Turns game events into texts and visible panels on the in-progress screen. Awake registers the
 * screen and subscribes to the game, score and clock events; the handlers pass plain values or the
 * game to a Show method, which writes to the scene's objects. The time methods share scoreBuilder
 * as their one formatting buffer, so a formatted value must be copied out before the next is made.
 * OnDestroy drops the subscriptions.
 */
#include "ui/menu/GameMenuUI.h"

#include <algorithm>
#include <chrono>

#include "core/Game.h"
#include "core/GameType.h"
#include "core/PointsGame.h"
#include "core/TimedGame.h"
#include "platform/canvas/Text.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "services/GPGScoreManager.h"
#include "ui/UIManager.h"

namespace {

const ClassStateReset kResetInstance{[] { GameMenuUI::Instance.Reset(); }};

/// The time left is shown a second longer than the limit, so the last second reads "1", not 0.
constexpr double kRemainingTimeGrace = 1000;

void ShowGroup(const std::vector<Ref<GameObject>>& parts, bool shown) {
    for (const Ref<GameObject>& part : parts) {
        if (part) {
            part->SetActive(shown);
        }
    }
}

}  // namespace

void GameMenuUI::ShowPartsFor(const Game& game) {
    // A game without a type counts as having no clock, so it gets the points parts.
    GameType::TimerType timer =
        game.gameType ? game.gameType->timerType() : GameType::TimerType::None;
    const std::vector<Ref<GameObject>>* groups[] = {&pointsGameUIParts, &timedGameUIParts,
                                                    &speedGameUIParts};
    // Runs parallel to groups: index i pairs a timer type with its parts, so both arrays and the
    // loop bound 3 must change together. For Variable, the first pass hides groups 0 and 2 and the
    // second shows group 1.
    const GameType::TimerType timers[] = {GameType::TimerType::None, GameType::TimerType::Variable,
                                          GameType::TimerType::Fixed};
    // Hide first, then show: an object that serves two groups (the clock panel of both timed
    // kinds) stays shown when either of them is.
    for (int i = 0; i < 3; ++i) {
        if (timers[i] != timer) {
            ShowGroup(*groups[i], false);
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (timers[i] == timer) {
            ShowGroup(*groups[i], true);
        }
    }
}

void GameMenuUI::ShowScore(int64_t score) {
    if (scoreText) {
        scoreText->text = std::to_string(score);
    }
}

void GameMenuUI::ShowHiScore(int64_t hiScore) {
    if (hiScoreText) {
        hiScoreText->text = std::to_string(hiScore);
    }
}

// A null type counts as showing everything and gives "--:--:---"; a type with minutes but no
// milliseconds gives "--:--", and one with neither gives "--".
std::string GameMenuUI::BestTimePlaceholder(const GameType* type) {
    bool minutes = type == nullptr || type->showMinutes;
    bool milliseconds = type == nullptr || type->showMilliseconds;
    std::string placeholder;
    if (minutes) {
        placeholder += "--:";
    }
    placeholder += "--";
    if (milliseconds) {
        placeholder += ":---";
    }
    return placeholder;
}

void GameMenuUI::ShowBestTime(int64_t bestTime, bool isLegal, const GameType* type) {
    if (isLegal) {
        FormatMilliseconds(static_cast<double>(bestTime), type);
    } else {
        scoreBuilder = BestTimePlaceholder(type);
    }
    SetTexts(bestTimeTexts, scoreBuilder);
}

void GameMenuUI::ShowTimes(int64_t elapsed, int64_t timeLimit, const GameType* type) {
    double limit = static_cast<double>(timeLimit);
    // Elapsed is held at the limit, so the remaining time cannot drop below 1000 ms. With a limit
    // of 60000, an elapsed 12500 leaves 48500, while 61000 is held at 60000 and leaves 1000.
    double shown = std::min(static_cast<double>(elapsed), limit);
    FormatMilliseconds(shown, type);
    SetTexts(elapsedTimeTexts, scoreBuilder);
    if (remainingTimeText) {
        FormatMilliseconds(limit + kRemainingTimeGrace - shown, type);
        remainingTimeText->text = scoreBuilder;
    }
}

void GameMenuUI::SetTexts(const std::vector<Ref<Text>>& texts, const std::string& value) {
    for (const Ref<Text>& text : texts) {
        if (text) {
            text->text = value;
        }
    }
}

void GameMenuUI::FormatMilliseconds(double milliseconds, const GameType* type) {
    // The value enters as fractional milliseconds and is cast to TickDuration; the text ends up in
    // scoreBuilder, where the callers read it.
    auto span = std::chrono::duration_cast<TickDuration>(
        std::chrono::duration<double, std::milli>(milliseconds));
    Brisko::GPG::GPGScoreManager::SetScoreBuilderContents(scoreBuilder, span, type);
}

void GameMenuUI::Awake() {
    GameUI::Awake();
    Instance = this;
    UIManager::SetStateScreen(UIManager::State::gameInProgress, this);
    scoreBuilder.reserve(100);
    // The handlers capture this, so the subscriptions are kept as members that OnDestroy can reset
    // before the object goes.
    _gameCreated =
        EventSubscription<Game&>(Game::GameCreated, [this](Game& game) { ShowPartsFor(game); });
    _scoreUpdated = EventSubscription<int64_t>(PointsGame::OnScoreUpdated,
                                               [this](int64_t score) { ShowScore(score); });
    _hiScoreUpdated = EventSubscription<int64_t>(PointsGame::OnHiScoreUpdated,
                                                 [this](int64_t hiScore) { ShowHiScore(hiScore); });
    _bestTimeUpdated =
        EventSubscription<TimedGame&>(TimedGame::OnBestTimeUpdated, [this](TimedGame& game) {
            ShowBestTime(game.bestTime(), game.IsScoreLegal(game.bestTime()), game.gameType.get());
        });
    _timeUpdated = EventSubscription<TimedGame&>(TimedGame::OnTimeUpdated, [this](TimedGame& game) {
        ShowTimes(game.elapsedTime(), game.timeLimit(), game.gameType.get());
    });
}

void GameMenuUI::OnDestroy() {
    _gameCreated.Reset();
    _scoreUpdated.Reset();
    _hiScoreUpdated.Reset();
    _bestTimeUpdated.Reset();
    _timeUpdated.Reset();
}
