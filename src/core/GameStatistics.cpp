/*
 * Counts game runs into statistics records stored as text, one for each mode, shape and rotation.
 * GameStarted opens the single shared run and fixes its key; GameFinished, reached from the state
 * listener set up in Init, or GameAbandoned closes it through Count, which reads the record, adds
 * the outcome and writes it back at once. The run's open flag keeps a run from counting twice, as
 * an end reported for a closed run or another game is ignored. Load reads the same records without
 * changing the store.
 */
#include "core/GameStatistics.h"

#include <memory>
#include <vector>

#include "core/Game.h"
#include "core/GameType.h"
#include "core/PointsGame.h"
#include "core/TimedGame.h"
#include "persistence/PreferenceKeys.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "ui/UIManager.h"

namespace {

/// The one game being played (only one is live at a time) and where its run is counted.
struct Run {
    // Weak, so the statistics do not keep a finished game alive. A run whose game is already gone
    // can still be counted by its key, with 0 hints.
    std::weak_ptr<Game> game;
    // Fixed when the run starts, because the mode's shape and rotation flags are shared and may
    // change before it ends.
    std::string key;
    bool lowerIsBetter = false;
    bool open = false;
};

bool initialized = false;
Run run;

const ClassStateReset kResetStatistics{[] {
    initialized = false;
    run = Run{};
}};

/// The record under `key`. An unreadable one is copied aside once (so a later version or a
/// person can still read it) before fresh counts replace it, when `forWriting`.
StatisticsRecord Read(const std::string& key, bool forWriting) {
    if (!PlayerPrefs::HasKey(key)) {
        return {};
    }
    const std::string text = PlayerPrefs::GetString(key, "");
    std::vector<std::string> warnings;
    // Text that parses is used even if it carries warnings; only text that gives no record at all
    // reaches the steps below.
    if (std::optional<StatisticsRecord> record = StatisticsRecord::FromText(text, &warnings)) {
        for (const std::string& warning : warnings) {
            Log::Warning("The statistics " + key + " hold a count no game can make: " + warning);
        }
        return *record;
    }
    if (!forWriting) {
        Log::Warning("The statistics " + key + " could not be read");
        return {};
    }
    const std::string aside = PreferenceKeys::UnreadableStatistics(key);
    if (!PlayerPrefs::HasKey(aside)) {
        PlayerPrefs::SetString(aside, text);
    }
    Log::Warning("The statistics " + key + " could not be read; they are kept under " + aside +
                 " and counting starts again");
    return {};
}

}  // namespace

void GameStatistics::Init() {
    if (initialized) {
        return;
    }
    initialized = true;
    UIManager::StateChanged.Subscribe([](UIManager::State state) {
        using State = UIManager::State;
        const bool won = state == State::pointsGameWon || state == State::timedGameWon;
        if (!won && state != State::gameLost) {
            return;
        }
        if (const std::shared_ptr<Game>& game = Game::current()) {
            GameFinished(*game, won);
        }
    });
}

StatisticsRecord GameStatistics::Load(const GameType& type, bool isSphere, bool isFixed) {
    return Read(PreferenceKeys::Statistics(type.assetName, isSphere, isFixed), false);
}

void GameStatistics::GameStarted(Game& game) {
    if (run.open) {
        if (std::shared_ptr<Game> previous = run.game.lock()) {
            GameAbandoned(*previous);
        } else {
            // GameAbandoned needs the game to compare with, so a run whose game has been destroyed
            // is counted directly.
            Count(StatisticsRecord::Outcome::abandoned, 0, false);
        }
    }
    run = Run{};
    // A game without a mode has no key; the run stays closed and its end is ignored.
    if (!game.gameType) {
        return;
    }
    const GameType& type = *game.gameType;
    run.game = game.weak_from_this();
    run.key = PreferenceKeys::Statistics(type.assetName, type.isSphere, type.isFixed);
    run.lowerIsBetter = type.timerType() != GameType::TimerType::None;
    run.open = true;
}

void GameStatistics::GameAbandoned(Game& game) {
    if (!run.open || run.game.lock().get() != &game) {
        return;
    }
    Count(StatisticsRecord::Outcome::abandoned, 0, false);
}

void GameStatistics::GameFinished(Game& game, bool won) {
    if (!run.open || run.game.lock().get() != &game) {
        return;
    }
    if (!won) {
        Count(StatisticsRecord::Outcome::lost, 0, false);
        return;
    }
    // A won game of neither class below is counted with the value 0.
    int64_t value = 0;
    if (const auto* points = dynamic_cast<const PointsGame*>(&game)) {
        value = points->totalScore();
    } else if (const auto* timed = dynamic_cast<const TimedGame*>(&game)) {
        value = timed->elapsedTime();
    }
    Count(StatisticsRecord::Outcome::won, value, game.IsScoreLegal(value));
}

void GameStatistics::Count(StatisticsRecord::Outcome outcome, int64_t value, bool legal) {
    int64_t hints = 0;
    if (std::shared_ptr<Game> game = run.game.lock()) {
        hints = game->hintsUsed;
    }
    const std::string key = run.key;
    const bool lowerIsBetter = run.lowerIsBetter;
    // Closed before the store is touched, so a second end of the same run finds nothing to count.
    run.open = false;
    if (key.empty()) {
        return;
    }
    StatisticsRecord record = Read(key, true);
    record.Add(outcome, value, legal, lowerIsBetter, hints);
    PlayerPrefs::SetString(key, record.ToText());
    PlayerPrefs::Save();
}
