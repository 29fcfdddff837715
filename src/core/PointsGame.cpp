// Scoring of the untimed mode: pair points with a speed factor, combos, deductions, the
// collection bonus, the won check and the locally stored high score.

#include "core/PointsGame.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "collection/CollectionBonusImage.h"
#include "collection/Compendium.h"
#include "config/RemoteConfigManager.h"
#include "core/Cube.h"
#include "core/GameBlock.h"
#include "core/GameClassRegistry.h"
#include "core/GameProgress.h"
#include "core/LeaderboardLookup.h"
#include "core/StoredRecord.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/AppAchievementManager.h"
#include "services/GPGManager.h"
#include "services/GPGScoreManager.h"
#include "ui/UIManager.h"

using Brisko::GPG::AppAchievementManager;
using Brisko::GPG::GPGScoreManager;

// Keeps the score of an untimed game and its locally stored record. CheckForCubeMatch turns the
// base class's verdict into AddCubeScore, which consults DoCombo, or DeductScore, which zeroes the
// chain. The speed and combo windows are held as deadlines on the Time::time() clock, and events
// announce score changes. CheckGameStatus adds the collection bonus and settles the record once
// the block is empty, while LoadHiScore takes the stored record and then compares it with the
// leaderboard's.
int PointsGame::MinCoins() const {
    return RemoteConfigManager::settings().PointsGameMinCoins;
}

int PointsGame::MaxCoins() const {
    return RemoteConfigManager::settings().PointsGameMaxCoins;
}

int PointsGame::MinFragments() const {
    return RemoteConfigManager::settings().PointsGameMinFragments;
}

int PointsGame::MaxFragments() const {
    return RemoteConfigManager::settings().PointsGameMaxFragments;
}

void PointsGame::AddCubeScore(Cube& cube) {
    const float now = Time::time();
    // The factor is the seconds left in the window, but at least 1. A pair made 4 s after the last
    // one gets 10 - 4 = 6, so with member index 5 it is worth 6 * (15 + 5) = 120.
    const float factor = std::max(1.0f, _scoreBonusTime - now);
    const float pairScore = factor * static_cast<float>(cube.familyMemberIndex + kBaseCubeScore);
    _score += static_cast<int64_t>(pairScore);
    _score += DoCombo();
    // The bonus is a percentage of the pair's points without the combo points: 120 at a rate of 10
    // adds 12. It stays out of _score until CheckGameStatus makes the total.
    if (Compendium::GetCollectedQty(cube) > 0) {
        // The rate reads the combo count that DoCombo has just updated.
        _collectionBonus +=
            static_cast<int64_t>(pairScore / 100.0f * CalculateCollectionBonus(cube));
        CollectionBonusImage::Show();
    }
    OnScoreUpdated.Raise(_score);
    _scoreBonusTime = now + kScoreBonusWindow;
}

void PointsGame::DeductScore(int64_t amount) {
    _score -= amount;
    OnScoreUpdated.Raise(_score);
    _comboCount = 0;
}

int64_t PointsGame::DoCombo() {
    const float now = Time::time();
    int64_t points = 0;
    // After a wrong pair the count is 0, so a pair inside the window starts the chain at 1.
    if (_comboTime - now > 0) {
        ++_comboCount;
        // With pairs one second apart, the first two pay nothing, the third pays 3 * 1000 and the
        // fourth 4 * 1000.
        if (_comboCount >= kMinComboCount) {
            OnComboAchieved.Raise(_comboCount);
            points = _comboCount * kComboPointsPerPair;
        }
    } else {
        _comboCount = 1;
    }
    // Each pair reopens the full two seconds, so a chain has no limit on its total length.
    _comboTime = now + comboPeriod;
    return points;
}

void PointsGame::AddPointsScore(int64_t amount) {
    _score += amount;
    OnScoreUpdated.Raise(_score);
}

void PointsGame::UpdateScore(int64_t newScore, ScoreUpdateType updateType) {
    if (updateType == ScoreUpdateType::onlyIfBetter && newScore <= _score) {
        return;
    }
    _score = newScore;
    OnScoreUpdated.Raise(newScore);
}

void PointsGame::UpdateHiScore(int64_t newHiScore, bool saveToPlayerPrefs) {
    const int comparison = CompareScores(_hiScore, newHiScore);
    // The record is the first argument, so 1 means the new value is better. An equal value is
    // accepted too, which lets a record that SetScore took without storing still reach
    // PlayerPrefs.
    if (comparison == 0 || comparison == 1) {
        _hiScore = newHiScore;
        if (saveToPlayerPrefs && gameType) {
            // The leaderboard's identifier is the key, the same one LoadHiScore reads, so each
            // board has its own local record.
            PlayerPrefs::SetString(gameType->leaderboardID(), std::to_string(newHiScore));
            PlayerPrefs::Save();
        }
    }
    OnHiScoreUpdated.Raise(_hiScore);
}

void PointsGame::PostScore(int64_t scoreToPost, std::function<void(bool)> callback) {
    if (!gameType) {
        if (callback) {
            callback(false);
        }
        return;
    }
    std::weak_ptr<Game> weak = weak_from_this();
    GPGScoreManager::PostScore(
        gameType->leaderboardID(), scoreToPost,
        [weak, callback = std::move(callback)](bool signedIn) {
            auto game = std::static_pointer_cast<PointsGame>(weak.lock());
            // The game may be gone when the answer arrives. The bonus post and the achievements
            // are then skipped, but the callback still learns the sign-in result.
            if (signedIn && game) {
                // The best collection bonus has its own board.
                const std::string bonusBoard = BestCollectionBonusLeaderboardID();
                if (AppAchievementManager::useAchievements && !bonusBoard.empty() &&
                    game->collectionBonus() > 0) {
                    GPGScoreManager::PostScore(bonusBoard, game->collectionBonus());
                }
                AppAchievementManager::DoScoreAchievements(game->score());
            }
            if (callback) {
                callback(signedIn);
            }
        });
}

std::string PointsGame::BestCollectionBonusLeaderboardID() {
    return AppAchievementManager::GetBestCollectionBonusLeaderboardID();
}

void PointsGame::ReconcileWithLeaderboard() {
    std::weak_ptr<Game> weak = weak_from_this();
    StartLeaderboardLookup(*this, [weak](int64_t playerScore) {
        auto game = std::static_pointer_cast<PointsGame>(weak.lock());
        if (!game) {
            return;
        }
        // Negative means the local record is better, positive that the board's is; equal records
        // need nothing. The legality test keeps a record of 0 from being posted.
        const int comparison = game->CompareScores(game->_hiScore, playerScore);
        if (comparison < 0 && game->IsScoreLegal(game->_hiScore)) {
            // This device holds the better score: the board gets it.
            game->PostScore(game->_hiScore, nullptr);
        } else if (comparison > 0) {
            // The board holds a better score, for example from another device.
            game->UpdateHiScore(playerScore, true);
        }
    });
}

void PointsGame::CreateGame(std::shared_ptr<GameType> type) {
    Game::CreateGame(std::move(type));
    OnScoreUpdated.Raise(_score);
    InitGameState();
    LoadHiScore();
}

void PointsGame::RestartGame() {
    Game::RestartGame();
    InitGameState();
    // The value equals the current score, so onlyIfBetter would return early and listeners would
    // not hear of the reset.
    UpdateScore(_score, ScoreUpdateType::always);
    LoadHiScore();
}

void PointsGame::InitGameState() {
    Game::InitGameState();
    _score = 0;
    _collectionBonus = 0;
    _totalScore = 0;
    // A deadline of 0 counts as passed, so the first pair gets the factor 1.
    _scoreBonusTime = 0;
    // The combo deadline can stay as it is: inside an old window the count goes from 0 to 1, just
    // as a new chain starts.
    _comboCount = 0;
}

void PointsGame::CheckGameStatus() {
    // A missing block is not a cleared one, so it does not win the game.
    if (!gameBlock || !gameBlock->cubes.empty()) {
        return;
    }
    LastGameWon = true;
    _totalScore = _score + _collectionBonus;
    scoreResult = SetScore(_totalScore);
    UIManager::SetState(UIManager::State::pointsGameWon);
}

Game::MatchType PointsGame::CheckForCubeMatch(Cube& cube) {
    const MatchType result = Game::CheckForCubeMatch(cube);
    if (result == MatchType::unmatchedPair) {
        DeductScore(kWrongPairDeduction);
    } else if (result == MatchType::matchedPair) {
        AddCubeScore(cube);
    }
    return result;
}

void PointsGame::LoadHiScore() {
    if (!gameType) {
        return;
    }
    // A board without a stored record reads as "0". Saving is off because the value has just come
    // from PlayerPrefs.
    UpdateHiScore(ParseStoredRecord(PlayerPrefs::GetString(gameType->leaderboardID(), "0")), false);
    ReconcileWithLeaderboard();
}

Game::SetScoreResult PointsGame::SetScore(int64_t value) {
    SetScoreResult result;
    // Taken before the record can change: with a record of 500, a value of 800 reports 500 as
    // previous and 800 as new. A value equal to the record leaves newHighScore unset here.
    result.previousHighScore = _hiScore;
    result.previousBestTime = 0;
    result.newBestTime = 0;
    if (IsScoreLegal(value)) {
        result.isLegal = true;
        if (_hiScore < value) {
            _hiScore = value;
            result.newHighScore = value;
        }
    }
    return result;
}

namespace {
// Scores and bonuses a saved game may hold: far beyond any real game, well inside 64 bits.
constexpr int64_t kLargestSavedScore = int64_t{1} << 50;
}  // namespace

void PointsGame::WriteProgress(nlohmann::json& state) const {
    Game::WriteProgress(state);
    const float now = Time::time();
    // Windows are kept as the seconds they had left, so time spent closed does not count.
    state["score"] = _score;
    state["collectionBonus"] = _collectionBonus;
    state["comboCount"] = _comboCount;
    // A window that has run out would give a negative number, which ReadProgress refuses, so it is
    // written as 0.
    state["comboLeft"] = std::max(0.0f, _comboTime - now);
    state["scoreBonusLeft"] = std::max(0.0f, _scoreBonusTime - now);
}

bool PointsGame::ReadProgress(const nlohmann::json& state) {
    int64_t score = 0;
    int64_t bonus = 0;
    int64_t combo = 0;
    float comboLeft = 0;
    float bonusLeft = 0;
    // Everything is read into locals first, so a refused field leaves the members of this class as
    // they were.
    if (!Game::ReadProgress(state) ||
        !GameProgress::ReadInteger(state, "score", -kLargestSavedScore, kLargestSavedScore,
                                   score) ||
        !GameProgress::ReadInteger(state, "collectionBonus", 0, kLargestSavedScore, bonus) ||
        !GameProgress::ReadInteger(state, "comboCount", 0, 1 << 20, combo) ||
        !GameProgress::ReadNumber(state, "comboLeft", 0, comboPeriod, comboLeft) ||
        !GameProgress::ReadNumber(state, "scoreBonusLeft", 0, kScoreBonusWindow, bonusLeft)) {
        return false;
    }
    const float now = Time::time();
    _score = score;
    _collectionBonus = bonus;
    // The range check allows at most 1 << 20, so the narrowing loses nothing.
    _comboCount = static_cast<int32_t>(combo);
    // Turns the remaining seconds into a deadline on the present clock: 1.5 s left at time 40
    // gives 41.5. With nothing left, 0 stands for a closed window.
    _comboTime = comboLeft > 0 ? now + comboLeft : 0;
    _scoreBonusTime = bonusLeft > 0 ? now + bonusLeft : 0;
    OnScoreUpdated.Raise(_score);
    return true;
}
