#pragma once
// The timed mode: the block must be cleared within a time limit; the result is the time taken.

#include <cstdint>
#include <functional>
#include <memory>

#include "core/Game.h"
#include "platform/engine/Event.h"

/// Counts the time a block takes to clear, against the mode's limit; a shorter time is better.
/// "LimitedTime" plays it with a limit that shrinks after a win and grows after a loss.
class TimedGame : public Game {
public:
    /// Raised with the game whenever its clock is read (every frame of play).
    static inline Event<TimedGame&> OnTimeUpdated{ClassWideEvent{}};
    /// Raised with the game whenever its best time is (re)set.
    static inline Event<TimedGame&> OnBestTimeUpdated{ClassWideEvent{}};

    /// The shortest time (ms) a timed game can record; anything shorter cannot be a real clear.
    static constexpr int64_t kMinLegalTime = 60000;

    /// The stored best time (ms) of the mode's current leaderboard.
    int64_t bestTime() const { return _bestTime; }
    /// The limit (ms) of the current game.
    int64_t timeLimit() const { return _timeLimit; }
    /// Game time at which the clock started; moved forward while the clock is held.
    float startTime() const { return _startTime; }
    /// Game time of the last status check; the end time once the game is over.
    float gameTime() const { return _gameTime; }
    /// Milliseconds counted up to the last status check.
    int64_t elapsedTime() const;
    /// Milliseconds left of the limit at the last status check.
    int64_t remainingTime() const { return _timeLimit - elapsedTime(); }
    /// The time display shows minutes.
    bool showMinutes() const;
    /// The time display shows milliseconds.
    bool showMilliseconds() const;

    /// Smallest coin reward.
    int MinCoins() const override;
    /// Coin reward bound (exclusive).
    int MaxCoins() const override;
    /// Smallest fragment reward.
    int MinFragments() const override;
    /// Fragment reward bound (exclusive).
    int MaxFragments() const override;

    /// Starts the game, its clock and its limit, and loads the best time.
    void CreateGame(std::shared_ptr<GameType> type) override;
    /// Starts again with the limit as the last game left it; the best time is kept.
    void RestartGame() override;
    /// True while the clock stands: the game paused, the instructions open or a question
    /// asked.
    static bool IsClockHeld();
    /// Holds the clock while the game is paused, the instructions are open or a question is
    /// asked.
    void Update() override;
    /// Loses the game once the limit is reached, else wins it once the block is empty.
    void CheckGameStatus() override;
    /// Only a time of at least a minute can be recorded.
    bool IsScoreLegal(int64_t value) const override { return value >= kMinLegalTime; }
    /// Takes a legal shorter time as the best time, without storing or announcing it.
    SetScoreResult SetScore(int64_t value) override;
    /// Reads the best time stored for the mode's current leaderboard.
    void LoadHiScore() override;
    /// The time counted so far and the game's limit.
    void WriteProgress(nlohmann::json& state) const override;
    /// Goes on from the time counted before: the clock starts again where it stopped.
    bool ReadProgress(const nlohmann::json& state) override;

    /// Takes `newBestTime` unless the current best is legal and shorter, storing a legal one
    /// when asked; always announces the best time.
    void UpdateBestTime(int64_t newBestTime, bool saveToPlayerPrefs);
    /// Posts a time to the mode's current leaderboard; `callback` learns whether the player is
    /// signed in.
    void PostTime(int64_t timeToPost, std::function<void(bool)> callback);

protected:
    /// A hint adds `Hint::kTimedPenaltyMs` to the elapsed time.
    void ChargeHint() override;
    /// Resolves the stored best time against the leaderboard's once the player signs in.
    void ReconcileWithLeaderboard();
    /// Settles the player's time read from the leaderboard against the local best time.
    void ApplyLeaderboardTime(int64_t playerTime);

private:
    void StartClock();

    int64_t _bestTime = 0;
    int64_t _timeLimit = 0;
    float _startTime = 0;
    float _gameTime = 0;
};
