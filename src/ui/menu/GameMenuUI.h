#pragma once
// The in-game menu: score and record of a points game, the clocks of a timed game.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "ui/GameUI.h"

class Game;
class GameObject;
class GameType;
class Text;
class TimedGame;

/// The screen of the in-progress state. From its creation to its destruction it follows the
/// game events: a new game shows the parts of its timer type, and the score, record and clock
/// updates rewrite their texts.
class GameMenuUI final : public GameUI {
public:
    /// The scene's in-game menu, set when it is created.
    static inline Ref<GameMenuUI> Instance;

    /// Shown for modes without a clock.
    std::vector<Ref<GameObject>> pointsGameUIParts;
    /// Shown for modes whose limit adapts.
    std::vector<Ref<GameObject>> timedGameUIParts;
    /// Shown for modes with a fixed limit.
    std::vector<Ref<GameObject>> speedGameUIParts;
    Ref<Text> scoreText;
    Ref<Text> hiScoreText;
    Ref<Text> remainingTimeText;
    /// Every text here shows the best time.
    std::vector<Ref<Text>> bestTimeTexts;
    /// Every text here shows the elapsed time.
    std::vector<Ref<Text>> elapsedTimeTexts;

    /// Shows the parts that belong to the timer type of `game`'s mode and hides the others (an
    /// object listed in two groups shows when either group does).
    void ShowPartsFor(const Game& game);
    /// Writes `score` into the score text.
    void ShowScore(int64_t score);
    /// Writes `hiScore` into the record text.
    void ShowHiScore(int64_t hiScore);
    /// Writes a best time (ms) formatted for `type`, or the placeholder when it is not legal.
    void ShowBestTime(int64_t bestTime, bool isLegal, const GameType* type);
    /// Writes the elapsed time (held at the limit) and the time remaining (limit + 1 s − shown).
    void ShowTimes(int64_t elapsed, int64_t timeLimit, const GameType* type);

    /// The best-time placeholder: "--:" when minutes show, "--", ":---" when milliseconds show.
    static std::string BestTimePlaceholder(const GameType* type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetTexts(const std::vector<Ref<Text>>& texts, const std::string& value);
    void FormatMilliseconds(double milliseconds, const GameType* type);

    std::string scoreBuilder;
    EventSubscription<Game&> _gameCreated;
    EventSubscription<int64_t> _scoreUpdated;
    EventSubscription<int64_t> _hiScoreUpdated;
    EventSubscription<TimedGame&> _bestTimeUpdated;
    EventSubscription<TimedGame&> _timeUpdated;
};
