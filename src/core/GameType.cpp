// Mode records: loading, the shape/rotation identifiers and the adaptive time limits.

#include "core/GameType.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include "config/RemoteConfigManager.h"
#include "content/ContentValidation.h"
#include "core/GameClassRegistry.h"
#include "core/SpeedCube.h"
#include "core/TimedGame.h"
#include "persistence/GPG_AutoCloudSaveSystem.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/Log.h"
#include "platform/engine/RecordReader.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

constexpr std::array<std::string_view, 3> kTimerTypes = {"None", "Variable", "Fixed"};
constexpr std::array<std::string_view, 3> kChestFrequencies = {"high", "medium", "low"};

// One shared record per mode, so the start options' flags reach every holder.
std::map<std::string, std::shared_ptr<GameType>>& Loaded() {
    static std::map<std::string, std::shared_ptr<GameType>> loaded;
    return loaded;
}
// Holders of an old record keep it alive after a reset, but the next Load makes a new one, and
// flags set on one no longer reach the other.
ClassStateReset resetLoaded{[] { Loaded().clear(); }};

// Builds a fresh record, or null when validation or any read fails. The optional fields pass the
// member's own default as the fallback, so the defaults stay in the class alone.
std::shared_ptr<GameType> Read(const std::string& assetName) {
    const std::string recordName = std::string(GameType::kFolder) + "/" + assetName;
    if (!ValidateGameTypeRecord(recordName)) {
        return nullptr;
    }
    RecordReader r = RecordReader::Load(recordName);
    auto type = std::make_shared<GameType>();
    type->assetName = assetName;
    type->gameClassName = r.ReadString("gameClassName");
    type->cubeLeaderboardID = r.ReadString("cubeLeaderboardID");
    type->fixedCubeLeaderboardID = r.ReadString("fixedCubeLeaderboardID");
    type->sphereLeaderboardID = r.ReadString("sphereLeaderboardID");
    type->fixedSphereLeaderboardID = r.ReadString("fixedSphereLeaderboardID");
    type->blockSize = r.ReadInt("blockSize", type->blockSize);
    type->assembleDuration = r.ReadFloat("assembleDuration", type->assembleDuration);
    type->origin = r.ReadVector3("origin", type->origin);
    type->zoomNear = r.ReadFloat("zoomNear", type->zoomNear);
    type->zoomFar = r.ReadFloat("zoomFar", type->zoomFar);
    type->blockScale = r.ReadFloat("blockScale", type->blockScale);
    type->gameBlockPrefab = r.ReadString("gameBlockPrefab", "");
    type->treasureChestFrequency =
        r.ReadEnum("treasureChestFrequency", kChestFrequencies, type->treasureChestFrequency);
    type->_timerType = r.ReadEnum("_timerType", kTimerTypes, type->_timerType);
    type->_defaultTimeLimit = r.ReadInt64("_defaultTimeLimit", type->_defaultTimeLimit);
    type->showMinutes = r.ReadBool("showMinutes", type->showMinutes);
    type->showMilliseconds = r.ReadBool("showMilliseconds", type->showMilliseconds);
    type->allowSphereShape = r.ReadBool("allowSphereShape", type->allowSphereShape);
    type->sphereRadius = r.ReadFloat("sphereRadius", type->sphereRadius);
    // Errors gather in the reader while the fields are read and are judged once here, so a
    // half-read record is never handed out.
    return r.Ok() ? type : nullptr;
}

}  // namespace

// The same name gives the same object each time, so setting isSphere or isFixed on it is seen by
// every holder. A failed read is not remembered, and the next call tries again.
std::shared_ptr<GameType> GameType::Load(const std::string& assetName) {
    auto& loaded = Loaded();
    if (auto found = loaded.find(assetName); found != loaded.end()) {
        return found->second;
    }
    auto type = Read(assetName);
    if (type) {
        loaded.emplace(assetName, type);
    }
    return type;
}

std::vector<std::shared_ptr<GameType>> GameType::LoadAll() {
    std::vector<std::shared_ptr<GameType>> all;
    const std::string prefix = std::string(kFolder) + "/";
    for (const auto& [name, record] : Resources::LoadAll(kFolder)) {
        // Load puts the folder in front again, so it is cut off here; the cache is then keyed by
        // the same short name whichever way a mode is loaded.
        std::string assetName = name.starts_with(prefix) ? name.substr(prefix.size()) : name;
        if (auto type = Load(assetName)) {
            all.push_back(std::move(type));
        }
    }
    return all;
}

const std::string& GameType::leaderboardID() const {
    if (isSphere) {
        return isFixed ? fixedSphereLeaderboardID : sphereLeaderboardID;
    }
    return isFixed ? fixedCubeLeaderboardID : cubeLeaderboardID;
}

// All four identifiers whatever the current flags, in the order cube, fixed cube, sphere, fixed
// sphere. The array is filled on the first call and kept, so identifiers changed after that do not
// show in it.
const std::array<std::string, 4>& GameType::leaderboardIDs() const {
    if (!_leaderboardIDsBuilt) {
        _leaderboardIDs = {cubeLeaderboardID, fixedCubeLeaderboardID, sphereLeaderboardID,
                           fixedSphereLeaderboardID};
        _leaderboardIDsBuilt = true;
    }
    return _leaderboardIDs;
}

// Fixed rotation gets twice the time: a record with 60000 ms gives 120000 ms.
int64_t GameType::DefaultTimeLimit() const {
    return isFixed ? _defaultTimeLimit * 2 : _defaultTimeLimit;
}

// Names the stored limit of the shape and rotation now set, so each variant adapts on its own.
// With the identifier "abc", a fixed sphere gives "abc_Fixed_Sphere_Current_Timelimit_Value".
// Changing any part of the name leaves players' stored limits behind under the old key.
std::string GameType::TimeLimitKey() const {
    _keyBuilder.clear();
    _keyBuilder += leaderboardID();
    if (isFixed) {
        _keyBuilder += "_Fixed";
    }
    if (isSphere) {
        _keyBuilder += "_Sphere";
    }
    _keyBuilder += "_Current_Timelimit_Value";
    return _keyBuilder;
}

std::shared_ptr<Game> GameType::CreateGameInstance() {
    if (gameBlockPrefab.empty()) {
        // Written into the shared record, so the default prefab also holds for later games of this
        // mode.
        gameBlockPrefab = kDefaultBlockPrefab;
    }
    auto game = GameClassRegistry::Create(gameClassName);
    if (!game) {
        Log::Error("Unknown game class " + gameClassName);
    }
    return game;
}

int64_t GameType::SmallestTimeLimit() const {
    // The shortest recordable time of each timed class (TimedGame, SpeedCube); a limit below
    // it would make every win unrecordable.
    if (gameClassName == "SpeedCube") {
        return SpeedCube::kMinLegalSpeedTime;
    }
    if (gameClassName == "TimedGame") {
        return TimedGame::kMinLegalTime;
    }
    return 1;
}

int64_t GameType::GetTimeLimitValue() const {
    // Only variable modes have a stored limit; the others use the record's value, doubled for
    // fixed rotation.
    if (_timerType != TimerType::Variable) {
        return DefaultTimeLimit();
    }
    // The store keeps 32-bit integers; the default is truncated the same way.
    const int64_t stored =
        PlayerPrefs::GetInt(TimeLimitKey(), static_cast<int32_t>(DefaultTimeLimit()));
    // The clamp corrects only what is returned. The stored value stays as it is until
    // SetTimeLimitValue next writes, so the warning can come again on each read.
    const int64_t limit = std::clamp(stored, SmallestTimeLimit(), kLargestTimeLimit);
    if (limit != stored) {
        Log::Warning("The stored time limit " + std::to_string(stored) + " ms under " +
                     TimeLimitKey() + " cannot be; it reads as " + std::to_string(limit) + " ms");
    }
    return limit;
}

void GameType::SetTimeLimitValue(int64_t value) {
    if (_timerType != TimerType::Variable) {
        return;
    }
    // Bounded before the narrowing to 32 bits below, so callers may pass a value that has run past
    // either end.
    const int64_t limit = std::clamp(value, SmallestTimeLimit(), kLargestTimeLimit);
    PlayerPrefs::SetInt(TimeLimitKey(), static_cast<int32_t>(limit));
    // The limit is the player's standing in the mode: a kill must not undo a game's change.
    PlayerPrefs::Save();
}

// Moves the limit of the current shape and rotation by a percentage of itself, shorter when
// `reduce` is true and longer otherwise. At 60000 ms and 5 percent the step is 3000 ms, giving
// 57000 or 63000.
void GameType::AmendTimeLimit(bool reduce) {
    if (_timerType != TimerType::Variable) {
        return;
    }
    const int64_t limit = GetTimeLimitValue();
    const float percent = RemoteConfigManager::settings().TimeGameTimeLimitReductionAmount;
    // Single precision, truncated toward zero, as the stored limits have always been computed;
    // a remote percent so large (or not a number) that the step leaves the 32-bit range is
    // bounded before the conversion.
    float exact = static_cast<float>(limit) / 100.0f * percent;
    // This has to precede the clamp, which lets a NaN through because all its comparisons are
    // false. The step is then 0 and the limit stays as it was.
    if (std::isnan(exact)) {
        exact = 0;
    }
    exact = std::clamp(exact, -static_cast<float>(kLargestTimeLimit),
                       static_cast<float>(kLargestTimeLimit));
    int64_t step = static_cast<int64_t>(exact);
    // A small limit with a small percent would otherwise never move again.
    if (percent > 0 && step < 1) {
        // At 150 ms and 0.5 percent the exact step is 0.75, which truncates to 0 and is raised to
        // 1 here. A percent of 0 is not raised, so it leaves the limit alone.
        step = 1;
    }
    SetTimeLimitValue(reduce ? limit - step : limit + step);
    // The cloud copy carries every mode's limits, so it follows each change.
    GPG_AutoCloudSaveSystem::SaveToCloud();
}

std::vector<std::shared_ptr<GameType>> GameType::GetVariableTimedGameTypes() {
    std::vector<std::shared_ptr<GameType>> result;
    for (auto& type : LoadAll()) {
        if (type->timerType() == TimerType::Variable) {
            // Moves only the pointer in LoadAll's temporary list; the cache keeps its own share of
            // the record.
            result.push_back(std::move(type));
        }
    }
    return result;
}

// Null both for an unknown name and for a mode whose timer is not variable. The result is the
// shared record, so its flags decide which variant's limit is read or set through it.
std::shared_ptr<GameType> GameType::GetVariableTimedGame(const std::string& gameName) {
    for (auto& type : GetVariableTimedGameTypes()) {
        if (type->assetName == gameName) {
            return type;
        }
    }
    return nullptr;
}
