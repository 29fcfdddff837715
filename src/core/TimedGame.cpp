// The timed mode's clock, its won and lost checks and the locally stored best time.

#include "core/TimedGame.h"

#include <algorithm>
#include <limits>
#include <string>

#include "config/RemoteConfigManager.h"
#include "core/GameBlock.h"
#include "core/GameProgress.h"
#include "core/Hint.h"
#include "core/LeaderboardLookup.h"
#include "core/StoredRecord.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/GPGScoreManager.h"
#include "ui/MessageDialogWindow.h"
#include "ui/UIManager.h"

using Brisko::GPG::GPGScoreManager;

namespace {
constexpr int64_t kNoTime = std::numeric_limits<int64_t>::max();

/// Milliseconds between two game-clock readings, truncated toward zero.
int64_t Milliseconds(float from, float to) {
    return static_cast<int64_t>((to - from) * 1000.0f);
}
}  // namespace

int64_t TimedGame::elapsedTime() const {
    return Milliseconds(_startTime, _gameTime);
}

bool TimedGame::showMinutes() const {
    return gameType ? gameType->showMinutes : true;
}

bool TimedGame::showMilliseconds() const {
    return gameType ? gameType->showMilliseconds : true;
}

int TimedGame::MinCoins() const {
    return RemoteConfigManager::settings().TimedGameMinCoins;
}

int TimedGame::MaxCoins() const {
    return RemoteConfigManager::settings().TimedGameMaxCoins;
}

int TimedGame::MinFragments() const {
    return RemoteConfigManager::settings().TimedGameMinFragments;
}

int TimedGame::MaxFragments() const {
    return RemoteConfigManager::settings().TimedGameMaxFragments;
}

void TimedGame::StartClock() {
    _startTime = Time::time();
    _gameTime = _startTime;
    _timeLimit = gameType ? gameType->GetTimeLimitValue() : 0;
    OnTimeUpdated.Raise(*this);
}

void TimedGame::CreateGame(std::shared_ptr<GameType> type) {
    Game::CreateGame(std::move(type));
    StartClock();
    LoadHiScore();
}

void TimedGame::RestartGame() {
    Game::RestartGame();
    // The limit read here already carries the change made when the last game ended.
    StartClock();
}

bool TimedGame::IsClockHeld() {
    const UIManager::State state = UIManager::GetState();
    const bool asking = MessageDialogWindow::Instance && MessageDialogWindow::Instance->isShown();
    return state == UIManager::State::gamePaused || state == UIManager::State::instructions ||
           asking;
}

void TimedGame::Update() {
    if (IsClockHeld()) {
        // Moving the start keeps the elapsed time where it stood. The last reading moves with
        // it, so the clock shown on the next check does not dip by the held time.
        _startTime += Time::deltaTime();
        _gameTime += Time::deltaTime();
    }
}

void TimedGame::ChargeHint() {
    // An earlier start is a longer elapsed time; the last reading moves with the clock, so the
    // display shows the penalty at once.
    const float penalty = static_cast<float>(Hint::kTimedPenaltyMs) / 1000.0f;
    _startTime -= penalty;
    OnTimeUpdated.Raise(*this);
}

void TimedGame::CheckGameStatus() {
    OnTimeUpdated.Raise(*this);
    const float now = Time::time();
    _gameTime = now;
    // The time-out comes first: a block emptied in the frame the time runs out is lost.
    if (Milliseconds(_startTime, now) >= _timeLimit) {
        OnTimeUpdated.Raise(*this);
        if (gameType) {
            gameType->AmendTimeLimit(false);
        }
        UIManager::SetState(UIManager::State::gameLost);
        return;
    }
    if (!gameBlock || !gameBlock->cubes.empty()) {
        return;
    }
    OnTimeUpdated.Raise(*this);
    LastGameWon = true;
    scoreResult = SetScore(elapsedTime());
    if (gameType) {
        gameType->AmendTimeLimit(true);
    }
    UIManager::SetState(UIManager::State::timedGameWon);
}

Game::SetScoreResult TimedGame::SetScore(int64_t value) {
    SetScoreResult result;
    result.previousHighScore = 0;
    result.newHighScore = 0;
    result.previousBestTime = IsScoreLegal(_bestTime) ? _bestTime : kNoTime;
    if (!IsScoreLegal(value)) {
        result.isLegal = false;
        result.newBestTime = kNoTime;
    } else if (IsScoreLegal(_bestTime) && value >= _bestTime) {
        result.isLegal = true;
        result.newBestTime = kNoTime;
    } else {
        _bestTime = value;
        result.isLegal = true;
        result.newBestTime = value;
    }
    return result;
}

void TimedGame::UpdateBestTime(int64_t newBestTime, bool saveToPlayerPrefs) {
    if (!IsScoreLegal(_bestTime) || _bestTime >= newBestTime) {
        _bestTime = newBestTime;
        if (saveToPlayerPrefs && IsScoreLegal(newBestTime) && gameType) {
            PlayerPrefs::SetString(gameType->leaderboardID(), std::to_string(newBestTime));
            PlayerPrefs::Save();
        }
    }
    OnBestTimeUpdated.Raise(*this);
}

void TimedGame::LoadHiScore() {
    if (!gameType) {
        return;
    }
    UpdateBestTime(ParseStoredRecord(PlayerPrefs::GetString(gameType->leaderboardID(), "0")),
                   false);
    ReconcileWithLeaderboard();
}

void TimedGame::ReconcileWithLeaderboard() {
    std::weak_ptr<Game> weak = weak_from_this();
    StartLeaderboardLookup(*this, [weak](int64_t playerTime) {
        auto game = std::static_pointer_cast<TimedGame>(weak.lock());
        if (game) {
            game->ApplyLeaderboardTime(playerTime);
        }
    });
}

void TimedGame::ApplyLeaderboardTime(int64_t playerTime) {
    const int comparison = CompareScores(_bestTime, playerTime);
    if (comparison < 0 && IsScoreLegal(_bestTime)) {
        // This device holds the better time: the board gets it.
        PostTime(_bestTime, nullptr);
    } else if (comparison > 0) {
        // The board holds a better time, for example from another device.
        UpdateBestTime(playerTime, true);
    }
}

void TimedGame::PostTime(int64_t timeToPost, std::function<void(bool)> callback) {
    if (!gameType) {
        if (callback) {
            callback(false);
        }
        return;
    }
    GPGScoreManager::PostScore(gameType->leaderboardID(), timeToPost,
                               [callback = std::move(callback)](bool signedIn) {
                                   if (callback) {
                                       callback(signedIn);
                                   }
                               });
}

void TimedGame::WriteProgress(nlohmann::json& state) const {
    Game::WriteProgress(state);
    state["elapsedMs"] = std::max<int64_t>(0, elapsedTime());
    state["timeLimitMs"] = _timeLimit;
}

bool TimedGame::ReadProgress(const nlohmann::json& state) {
    int64_t elapsed = 0;
    int64_t limit = 0;
    if (!Game::ReadProgress(state) ||
        !GameProgress::ReadInteger(state, "timeLimitMs", 1, GameType::kLargestTimeLimit, limit) ||
        !GameProgress::ReadInteger(state, "elapsedMs", 0, limit, elapsed)) {
        return false;
    }
    // Only the time counted before is kept: the run in between, closed or not, is not.
    const float now = Time::time();
    _timeLimit = limit;
    _startTime = now - static_cast<float>(static_cast<double>(elapsed) / 1000.0);
    _gameTime = now;
    OnTimeUpdated.Raise(*this);
    return true;
}
