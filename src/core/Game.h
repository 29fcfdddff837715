#pragma once
// The abstract game: what every mode shares, and the tap contract the modes override.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/GameType.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Cube;
class GameBlock;
struct GameProgress;
class Material;

/// One played game. Only one is live at a time (`current`); it is made through its mode
/// record's `CreateGameInstance`, which uses `Create<T>` so the new game becomes current.
class Game : public std::enable_shared_from_this<Game> {
public:
    /// Result of checking a second tapped cube.
    enum class MatchType : int32_t { matchedPair = 0, unmatchedPair = 1, sameCube = 2 };
    /// When a score replaces the stored one.
    enum class ScoreUpdateType : int32_t { always = 0, onlyIfBetter = 1 };

    /// What recording a final score or time did.
    struct SetScoreResult {
        bool isLegal = false;
        int64_t previousHighScore = 0;
        /// 0 when no new record was set.
        int64_t newHighScore = 0;
        int64_t previousBestTime = 0;
        /// The largest value when no new record was set.
        int64_t newBestTime = std::numeric_limits<int64_t>::max();
        /// The points record was beaten.
        bool isHighScore() const { return previousHighScore < newHighScore; }
        /// The time record was beaten.
        bool isBestTime() const { return newBestTime < previousBestTime; }
    };

    virtual ~Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// The live game, or null.
    static const std::shared_ptr<Game>& current() { return _current; }
    /// The last finished game was won.
    static inline bool LastGameWon = false;
    /// Raised when a game has been created, with that game.
    static inline Event<Game&> GameCreated{ClassWideEvent{}};
    /// Raised when a game has been restarted, with that game.
    static inline Event<Game&> GameRestarted{ClassWideEvent{}};
    /// Raised with the game each time it gives a hint, once the hint is charged and counted.
    static inline Event<Game&> HintUsed{ClassWideEvent{}};
    /// Raised with the game each time a tap on the block matches a pair, once it is scored.
    static inline Event<Game&> PairMatched{ClassWideEvent{}};

    /// Makes a game of class T and makes it `current` (the previous one simply stops being it).
    template <class T>
    static std::shared_ptr<T> Create() {
        auto game = std::shared_ptr<T>(new T());
        _current = game;
        return game;
    }

    Ref<GameBlock> gameBlock;
    std::shared_ptr<GameType> gameType;
    SetScoreResult scoreResult;
    bool waitingForAuthentication = false;
    int32_t gamesSinceLastReward = 0;
    /// Hints shown in this run of the game; the statistics add it up when the run ends.
    int32_t hintsUsed = 0;

    /// Percent chance that a chest pays currency instead of a design.
    virtual int defaultDiscoveryTypeModifier() const;
    /// Smallest coin reward.
    virtual int MinCoins() const = 0;
    /// Coin reward bound (exclusive).
    virtual int MaxCoins() const = 0;
    /// Smallest fragment reward.
    virtual int MinFragments() const = 0;
    /// Fragment reward bound (exclusive).
    virtual int MaxFragments() const = 0;
    /// Pairs of each design the design pool prepares: the same for every mode, so a run's pool
    /// does not depend on which mode needed it first (picture search draws its few designs by
    /// member index and finds enough copies of them).
    virtual int poolElementCount() const { return 20; }
    /// Decides won or lost; called every frame while the game is in progress.
    virtual void CheckGameStatus() = 0;
    /// Records a final score or time against the stored record.
    virtual SetScoreResult SetScore(int64_t value) = 0;
    /// Whether a score or time can be recorded.
    virtual bool IsScoreLegal(int64_t value) const = 0;
    /// Loads the stored record.
    virtual void LoadHiScore() = 0;
    /// Runs whenever the block deselects: stops the pulses and plays the deselection sound.
    virtual void GameBlock_OnCubeDeselected(const std::vector<Ref<Cube>>& cubes);
    /// The per-frame step, called by the block (not by the engine).
    virtual void Update() {}
    /// Remembers the mode and starts the game (see the header comment of Game.cpp).
    virtual void CreateGame(std::shared_ptr<GameType> type);
    /// Starts the same mode again with this object.
    virtual void RestartGame();
    /// Resets per-game counters.
    virtual void InitGameState() {}
    /// May this tapped cube be taken?
    virtual bool ValidateCubeClick(Cube& cube);
    /// Decides a tap while exactly one other cube is selected.
    virtual MatchType CheckForCubeMatch(Cube& cube);
    /// A wrong pair: deselect and sound the error.
    virtual void HandleUnmatchedPair();
    /// Ends the game: it stops being current.
    virtual void Dispose();
    /// Hook run right after the block is laid out.
    virtual void OnGameBlockCreated() {}
    /// Whether a block that cannot be turned may deal its designs again now, when no pair of
    /// them can be seen. Modes that move on by themselves (a new target, a new wave) answer
    /// false; a mode in the middle of showing cubes answers false until it is done.
    virtual bool CanDealAgain() const { return true; }

    /// A coin reward drawn from `MinCoins` (inclusive) to `MaxCoins` (exclusive).
    int GetCoinsRewardAmount() const;
    /// A fragment reward drawn from `MinFragments` (inclusive) to `MaxFragments` (exclusive).
    int GetFragmentsRewardAmount() const;
    /// Chance in 0..1 that a won game opens the treasure chest.
    float GetTreasureChestFrequency() const;
    /// 1 when `newScore` is better than `currentScore`, -1 when worse, 0 when equal.
    int CompareScores(int64_t currentScore, int64_t newScore) const;
    /// Shows `material` as a whole picture on every face of the cube (a hidden design).
    void SetCubeMaterial(Cube& cube, std::shared_ptr<Material> material);
    /// Shows `material` on the cube with the texture rectangle `uvs`.
    void SetCubeMaterial(Cube& cube, std::shared_ptr<Material> material, const Vector4& uvs);
    /// Gives the cube back its own tile of the shared design atlas.
    static void ResetCubeMaterial(Cube& cube);
    /// Percent of a removed cube's score paid as collection bonus for an owned design.
    static float CalculateCollectionBonus(const Cube& cube);
    /// Called when the player abandons a game; nothing is kept.
    virtual void SaveGameState() {}

    /// Writes what this mode needs to go on in a later run (score, clocks, target, queue).
    virtual void WriteProgress(nlohmann::json& state) const;
    /// Takes back what `WriteProgress` wrote, once a resumed game has been created; false when
    /// the state does not fit this mode (the game is then not resumed).
    virtual bool ReadProgress(const nlohmann::json& state);
    /// Gives a resumed game back its selection: selects each cube and shows its design.
    virtual void RestoreSelection(const std::vector<Ref<Cube>>& selection);
    /// The saved game this game is being built from while it is created, else null.
    const GameProgress* restoring() const { return _restoring; }
    /// Builds the next `CreateGame` from `progress` (null: a new game).
    void SetRestoring(const GameProgress* progress) { _restoring = progress; }
    /// Pairs still to clear before the game can end: the pairs on the block.
    virtual int PairsLeft() const;
    /// Charges a hint the way the mode prices it, counts it and announces it (`HintUsed`).
    void TakeHint();
    /// Whether a hint may point at `cube` (match-it points only at its target design).
    virtual bool CanBeHinted(const Cube& /*cube*/) const { return true; }

protected:
    /// Listens to the block's deselections for as long as the game lives.
    Game();

    /// Asks for the instructions on the first game of a mode.
    void ApplyFirstPlayRule();
    /// What a hint costs: nothing here; the points and the timed games price it.
    virtual void ChargeHint() {}

private:
    static inline std::shared_ptr<Game> _current;
    const GameProgress* _restoring = nullptr;
    EventSubscription<const std::vector<Ref<Cube>>&> _deselectedSubscription;
};
