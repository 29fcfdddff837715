#pragma once
// The untimed mode: the block is cleared at the player's pace and the result is a score.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Game.h"
#include "platform/engine/Event.h"

class Cube;

/// Turns removed pairs into points (speed factor and combos), takes points for wrong pairs,
/// gathers the collection bonus and keeps the mode's high score. "Standard" and "Giant" play it.
class PointsGame : public Game {
public:
    /// Raised with the new score whenever it changes.
    static inline Event<int64_t> OnScoreUpdated{ClassWideEvent{}};
    /// Raised with the high score whenever it is (re)set.
    static inline Event<int64_t> OnHiScoreUpdated{ClassWideEvent{}};
    /// Raised with the chain length when a combo of three or more pairs is made.
    static inline Event<int32_t> OnComboAchieved{ClassWideEvent{}};

    /// Seconds between pairs that still count as one chain.
    static constexpr float comboPeriod = 2.0f;
    /// Seconds of the speed window a matched pair opens.
    static constexpr float kScoreBonusWindow = 10.0f;
    /// Points taken for a wrong pair.
    static constexpr int64_t kWrongPairDeduction = 25;
    /// Points a hint costs: as much as two wrong pairs.
    static constexpr int64_t kHintDeduction = 2 * kWrongPairDeduction;
    /// Base value of a design before its member index is added.
    static constexpr int kBaseCubeScore = 15;
    /// Points per chained pair once a chain reaches three.
    static constexpr int64_t kComboPointsPerPair = 1000;
    /// Chain length from which a combo pays and is announced.
    static constexpr int32_t kMinComboCount = 3;

    /// Points of the current game; deductions can make it negative.
    int64_t score() const { return _score; }
    /// The stored best score of the mode's current leaderboard.
    int64_t hiScore() const { return _hiScore; }
    /// `score` plus `collectionBonus`, set when the game is won.
    int64_t totalScore() const { return _totalScore; }
    /// Consecutive pairs matched within `comboPeriod` of each other.
    int32_t comboCount() const { return _comboCount; }
    /// Collection bonus points gathered in this game.
    int64_t collectionBonus() const { return _collectionBonus; }

    /// Smallest coin reward (remote setting "PointsGameMinCoins").
    int MinCoins() const override;
    /// Coin reward bound, exclusive ("PointsGameMaxCoins").
    int MaxCoins() const override;
    /// Smallest fragment reward ("PointsGameMinFragments").
    int MinFragments() const override;
    /// Fragment reward bound, exclusive ("PointsGameMaxFragments").
    int MaxFragments() const override;

    /// Scores one removed pair, `cube` being the second tapped cube.
    virtual void AddCubeScore(Cube& cube);
    /// Takes `amount` points and breaks the combo chain.
    virtual void DeductScore(int64_t amount);
    /// Advances or restarts the combo chain; returns the combo points this pair earns.
    virtual int64_t DoCombo();

    /// Adds `amount` (any sign) to the score and announces it.
    void AddPointsScore(int64_t amount);
    /// Sets the score to `newScore` (with `onlyIfBetter`, only when it is higher) and announces it.
    void UpdateScore(int64_t newScore, ScoreUpdateType updateType);
    /// Takes `newHiScore` unless it is worse than the record, storing it when asked; always
    /// announces the record.
    void UpdateHiScore(int64_t newHiScore, bool saveToPlayerPrefs);
    /// Posts to the mode's current leaderboard; `callback` learns whether the player is signed in.
    void PostScore(int64_t scoreToPost, std::function<void(bool)> callback);

    /// Starts the game, announces the score and loads the record.
    void CreateGame(std::shared_ptr<GameType> type) override;
    /// Starts again from zero and reloads the record.
    void RestartGame() override;
    /// Zeroes the score, bonuses, speed window and combo count.
    void InitGameState() override;
    /// Wins the game once the block is empty.
    void CheckGameStatus() override;
    /// The common check, then points for a pair or a deduction for a wrong one.
    MatchType CheckForCubeMatch(Cube& cube) override;
    /// Reads the record stored for the mode's current leaderboard.
    void LoadHiScore() override;
    /// The identifier of the best-collection-bonus board ("" when the table has none).
    static std::string BestCollectionBonusLeaderboardID();
    /// Only a positive score can be recorded.
    bool IsScoreLegal(int64_t value) const override { return value > 0; }
    /// Takes a legal better score as the record, without storing or announcing it.
    SetScoreResult SetScore(int64_t value) override;
    /// The score, the collection bonus, the combo chain and the speed window left.
    void WriteProgress(nlohmann::json& state) const override;
    /// Takes them back and announces the score.
    bool ReadProgress(const nlohmann::json& state) override;

protected:
    /// A hint costs `kHintDeduction` points and breaks the combo chain, as wrong pairs do.
    void ChargeHint() override { DeductScore(kHintDeduction); }
    /// Derived modes settle their own total.
    void SetTotalScore(int64_t value) { _totalScore = value; }

private:
    /// Once signed in, settles the local record with the player's entry on the board.
    void ReconcileWithLeaderboard();
    int64_t _score = 0;
    int64_t _hiScore = 0;
    int64_t _totalScore = 0;
    float _scoreBonusTime = 0;
    int32_t _comboCount = 0;
    float _comboTime = 0;
    int64_t _collectionBonus = 0;
};
