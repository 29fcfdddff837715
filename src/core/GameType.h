#pragma once
// The record of one game mode, authored in "Game Type Assets", plus the player's shape choices.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

class Game;

/// One mode's tuning. Records are loaded once and shared, so the run-time flags `isSphere` and
/// `isFixed` set by the start options are seen by everything that holds the record.
class GameType {
public:
    /// How a mode is timed.
    enum class TimerType : int32_t { None = 0, Variable = 1, Fixed = 2 };
    /// How often a won game opens the treasure chest.
    enum class TreasureChestFrequency : int32_t { high = 0, medium = 1, low = 2 };

    /// The folder of the mode records.
    static constexpr const char* kFolder = "Game Type Assets";
    /// The block template used when a record names none.
    static constexpr const char* kDefaultBlockPrefab = "GameBlockPrefab";

    std::string assetName;
    std::string gameClassName;
    std::string cubeLeaderboardID;
    std::string fixedCubeLeaderboardID;
    std::string sphereLeaderboardID;
    std::string fixedSphereLeaderboardID;
    int32_t blockSize = 6;
    float assembleDuration = 2;
    Vector3 origin{0, 0, 0};
    float zoomNear = 3;
    float zoomFar = 8;
    float blockScale = 1;
    /// Name of the block template record; empty until `CreateGameInstance` fills in the default.
    std::string gameBlockPrefab;
    TreasureChestFrequency treasureChestFrequency = TreasureChestFrequency::high;
    TimerType _timerType = TimerType::None;
    int64_t _defaultTimeLimit = 900000;
    bool showMinutes = true;
    bool showMilliseconds = true;
    bool allowSphereShape = true;
    float sphereRadius = 4;
    bool isSphere = false;
    bool isFixed = false;

    /// The shared record "Game Type Assets/<assetName>", loaded on first use; null (errors
    /// logged) when it is missing or malformed.
    static std::shared_ptr<GameType> Load(const std::string& assetName);
    /// Every mode record of the folder, in the folder's order.
    static std::vector<std::shared_ptr<GameType>> LoadAll();

    /// The identifier of the chosen shape and rotation; also the key of its record and zoom.
    const std::string& leaderboardID() const;
    /// The four identifiers: cube, fixed cube, sphere, fixed sphere.
    const std::array<std::string, 4>& leaderboardIDs() const;
    /// How this mode is timed.
    TimerType timerType() const { return _timerType; }
    /// The base limit in ms; fixed rotation gets twice as long.
    int64_t DefaultTimeLimit() const;
    /// Preference key of this shape and rotation's adaptive limit.
    std::string TimeLimitKey() const;

    /// Makes the game object of the class this mode names (it becomes `Game::current`), or
    /// null with "Unknown game class <name>" logged.
    std::shared_ptr<Game> CreateGameInstance();

    /// The limit in ms: the stored one of a `Variable` mode, otherwise `DefaultTimeLimit`. A
    /// stored limit outside `SmallestTimeLimit` to `kLargestTimeLimit` reads as the nearer
    /// bound, with a warning.
    int64_t GetTimeLimitValue() const;
    /// Stores a `Variable` mode's limit, kept within `SmallestTimeLimit` and
    /// `kLargestTimeLimit`, and flushes the store.
    void SetTimeLimitValue(int64_t value);
    /// Shortens (won) or lengthens (lost) a `Variable` mode's limit by the reduction percent;
    /// a positive percent always moves it by at least 1 ms.
    void AmendTimeLimit(bool reduce);
    /// The shortest limit a game of this mode can have: the shortest time its game class can
    /// record, so that a won game always counts.
    int64_t SmallestTimeLimit() const;
    /// The longest limit: what the store's 32-bit integers hold.
    static constexpr int64_t kLargestTimeLimit = 2147483647;

    /// The `Variable` modes of the folder, in its order.
    static std::vector<std::shared_ptr<GameType>> GetVariableTimedGameTypes();
    /// The first `Variable` mode named `gameName`, or null.
    static std::shared_ptr<GameType> GetVariableTimedGame(const std::string& gameName);

private:
    mutable std::array<std::string, 4> _leaderboardIDs;
    mutable bool _leaderboardIDsBuilt = false;
    // Reused for the keys built for every time-limit read.
    mutable std::string _keyBuilder;
};
