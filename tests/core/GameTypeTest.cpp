// Mode records: loading, identifiers by shape and rotation, adaptive time limits.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/RemoteConfigManager.h"
#include "core/GameType.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

// Loads mode records, checks their fields and identifiers, and follows the adaptive time limit
// from its default to the stored preference. Load returns one shared record per mode, and the
// isSphere and isFixed flags on it select the variant whose identifier, default limit and
// preference key apply. AmendTimeLimit shortens the limit after a win and lengthens it after a
// loss, then stores it under TimeLimitKey, so each variant adapts separately. Limits of such a
// mode stay between 60000 and 2147483647 ms, while modes without an adaptive limit ignore changes.
TEST(GameTypeTest, LoadsStandardWithRecordDefaultsForOmittedFields) {
    auto type = GameType::Load("Standard");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->assetName, "Standard");
    EXPECT_EQ(type->gameClassName, "PointsGame");
    EXPECT_EQ(type->blockSize, 6);
    EXPECT_FLOAT_EQ(type->assembleDuration, 2);
    EXPECT_FLOAT_EQ(type->zoomNear, 6);
    EXPECT_FLOAT_EQ(type->zoomFar, 17.4f);
    EXPECT_FLOAT_EQ(type->sphereRadius, 4);
    EXPECT_EQ(type->timerType(), GameType::TimerType::None);
    EXPECT_EQ(type->_defaultTimeLimit, 900000);
    EXPECT_TRUE(type->showMinutes);
    EXPECT_TRUE(type->showMilliseconds);
    EXPECT_FALSE(type->isSphere);
    EXPECT_FALSE(type->isFixed);
    EXPECT_EQ(type->gameBlockPrefab, "");
    EXPECT_EQ(GameType::Load("Standard"), type) << "one shared record per mode";
}

// A missing record gives the caller a null pointer and the log an error, so the result of Load has
// to be checked before use.
TEST(GameTypeTest, MissingRecordIsNull) {
    ScopedLogCapture log;
    EXPECT_EQ(GameType::Load("NoSuchMode"), nullptr);
    EXPECT_FALSE(log->Messages(LogLevel::Error).empty());
}

TEST(GameTypeTest, LoadAllKeepsTheFolderOrder) {
    std::vector<std::string> names;
    for (const auto& type : GameType::LoadAll()) {
        names.push_back(type->assetName);
    }
    // Both membership and order are compared, so a mode added to the folder also needs an entry at
    // its place here.
    EXPECT_EQ(names, (std::vector<std::string>{"CubeBuilder", "Giant", "LimitedTime", "MatchIt",
                                               "PictureSearch", "SpeedCube", "Standard"}));
}

struct ShapeCase {
    const char* name;
    bool isSphere;
    bool isFixed;
    const char* leaderboardID;
};

class LeaderboardByShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(LeaderboardByShape, PicksTheVariantsIdentifier) {
    // A local record with four distinct labels keeps the shared catalogue untouched and makes any
    // mix-up of variants visible.
    GameType type;
    type.cubeLeaderboardID = "cube";
    type.fixedCubeLeaderboardID = "fixedCube";
    type.sphereLeaderboardID = "sphere";
    type.fixedSphereLeaderboardID = "fixedSphere";
    type.isSphere = GetParam().isSphere;
    type.isFixed = GetParam().isFixed;
    EXPECT_EQ(type.leaderboardID(), GetParam().leaderboardID);
    // The full list keeps the order cube, fixed cube, sphere, fixed sphere whatever the two flags
    // say.
    EXPECT_EQ(type.leaderboardIDs(),
              (std::array<std::string, 4>{"cube", "fixedCube", "sphere", "fixedSphere"}));
}

INSTANTIATE_TEST_SUITE_P(AllVariants, LeaderboardByShape,
                         ::testing::Values(ShapeCase{"CubeFree", false, false, "cube"},
                                           ShapeCase{"CubeFixed", false, true, "fixedCube"},
                                           ShapeCase{"SphereFree", true, false, "sphere"},
                                           ShapeCase{"SphereFixed", true, true, "fixedSphere"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameTypeTest, TimeLimitKeyOfFixedSphereAppendsFixedThenSphere) {
    auto type = GameType::Load("LimitedTime");
    ASSERT_NE(type, nullptr);
    type->isSphere = true;
    type->isFixed = true;
    // The spelling has to stay exact, because a limit saved earlier is found only under the same
    // key. Switching isFixed off drops the _Fixed part and also changes the leading identifier.
    EXPECT_EQ(type->TimeLimitKey(), "CgkI8vLu2qQLEAIQNQ_Fixed_Sphere_Current_Timelimit_Value");
    type->isFixed = false;
    EXPECT_EQ(type->TimeLimitKey(), "CgkI8vLu2qQLEAIQKQ_Sphere_Current_Timelimit_Value");
}

struct LimitCase {
    const char* name;
    bool isFixed;
    bool reduce;
    int64_t before;
    int64_t after;
};

class VariableTimeLimit : public ::testing::TestWithParam<LimitCase> {};

// Nothing is stored at first, so the first read gives the default. Five percent of 900000 is
// 45000, which leads to 855000 after a win and 945000 after a loss; a fixed block starts at
// 1800000 and moves by 90000.
TEST_P(VariableTimeLimit, StartsAtTheDefaultAndMovesFivePercent) {
    auto type = GameType::Load("LimitedTime");
    ASSERT_NE(type, nullptr);
    type->isFixed = GetParam().isFixed;
    EXPECT_EQ(type->GetTimeLimitValue(), GetParam().before);
    type->AmendTimeLimit(GetParam().reduce);
    EXPECT_EQ(type->GetTimeLimitValue(), GetParam().after);
    EXPECT_EQ(PlayerPrefs::GetInt(type->TimeLimitKey()), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(WonAndLost, VariableTimeLimit,
                         ::testing::Values(LimitCase{"FreeWon", false, true, 900000, 855000},
                                           LimitCase{"FreeLost", false, false, 900000, 945000},
                                           LimitCase{"FixedWon", true, true, 1800000, 1710000},
                                           LimitCase{"FixedLost", true, false, 1800000, 1890000}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BoundCase {
    const char* name;
    int32_t stored;
    // Kept as text because it is spliced directly into the JSON of the fetched configuration.
    const char* percent;  // the remote reduction percent, as JSON
    bool reduce;
    int64_t after;
};

class BoundedTimeLimit : public ::testing::TestWithParam<BoundCase> {};

TEST_P(BoundedTimeLimit, StaysBetweenTheShortestRecordableTimeAndThe32BitLimit) {
    // The test keeps its own handle to the store so that it can ask about unsaved changes at the
    // end.
    auto store = std::make_shared<PreferenceStore>();
    PlayerPrefs::SetStore(store);
    RemoteConfigManager::Init();
    RemoteConfigManager::FetchCompleted(
        ConfigOrigin::Remote,
        std::string(R"({"TimeGameTimeLimitReductionAmount":)") + GetParam().percent + "}");
    auto type = GameType::Load("LimitedTime");
    ASSERT_NE(type, nullptr);
    PlayerPrefs::SetInt(type->TimeLimitKey(), GetParam().stored);
    // Flushing the prepared value first ties the final check to AmendTimeLimit; otherwise the
    // value set above could be what is still unsaved, above all where the limit does not change.
    PlayerPrefs::Save();
    type->AmendTimeLimit(GetParam().reduce);
    EXPECT_EQ(PlayerPrefs::GetInt(type->TimeLimitKey()), GetParam().after);
    EXPECT_EQ(type->GetTimeLimitValue(), GetParam().after);
    EXPECT_FALSE(store->HasUnsavedChanges()) << "the new limit is flushed";
}

// The result is clamped at both ends: 61000 less 5 percent would be 57950 and stops at 60000, and
// 2000000000 plus 99.9 percent stops at 2147483647. A non-zero percentage moves the limit by at
// least 1 ms while there is room: 0.001 percent of 60000 is only 0.6, yet the result is 60001. A
// stored value below the minimum is raised before the change, so -5 becomes 60000 and a loss adds
// 3000, giving 63000.
INSTANTIATE_TEST_SUITE_P(
    Limits, BoundedTimeLimit,
    ::testing::Values(BoundCase{"WonAtTheShortestStaysThere", 60000, "5", true, 60000},
                      BoundCase{"WonNearTheShortestStopsThere", 61000, "5", true, 60000},
                      BoundCase{"LostAtTheLargestDoesNotWrap", 2147483647, "5", false, 2147483647},
                      BoundCase{"TinyPercentLostMovesOneMillisecond", 60000, "0.001", false, 60001},
                      BoundCase{"TinyPercentWonMovesOneMillisecond", 70000, "0.001", true, 69999},
                      BoundCase{"ZeroPercentLeavesIt", 70000, "0", false, 70000},
                      BoundCase{"LargePercentLostStopsAtTheLargest", 2000000000, "99.9", false,
                                2147483647},
                      BoundCase{"LargePercentWonStopsAtTheShortest", 900000, "99.9", true, 60000},
                      BoundCase{"DamagedStoredLimitCountsFromTheShortest", -5, "5", false, 63000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameTypeTest, ALimitFromOutsideIsBoundedAndADamagedOneReadsBoundedWithAWarning) {
    auto type = GameType::Load("LimitedTime");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->SmallestTimeLimit(), 60000);
    type->SetTimeLimitValue(1000);
    EXPECT_EQ(PlayerPrefs::GetInt(type->TimeLimitKey()), 60000);
    // The value does not fit in 32 bits, and its low 32 bits are all zero, so plain narrowing
    // would store 0. It has to be clamped before the conversion.
    type->SetTimeLimitValue(int64_t{1} << 40);
    EXPECT_EQ(PlayerPrefs::GetInt(type->TimeLimitKey()), 2147483647);
    // Writing the preference directly bypasses the clamping in SetTimeLimitValue, which is how an
    // impossible value gets into the store.
    PlayerPrefs::SetInt(type->TimeLimitKey(), 0);
    ScopedLogCapture log;
    EXPECT_EQ(type->GetTimeLimitValue(), 60000);
    EXPECT_EQ(log->Messages(LogLevel::Warning),
              std::vector<std::string>{"The stored time limit 0 ms under "
                                       "CgkI8vLu2qQLEAIQKg_Current_Timelimit_Value cannot be; it "
                                       "reads as 60000 ms"});
}

TEST(GameTypeTest, EachVariantKeepsItsOwnLimit) {
    auto type = GameType::Load("LimitedTime");
    ASSERT_NE(type, nullptr);
    type->SetTimeLimitValue(123456);
    type->isSphere = true;
    // The sphere has no stored limit yet, so it reads its default and not the 123456 saved for the
    // cube.
    EXPECT_EQ(type->GetTimeLimitValue(), 900000);
    type->isSphere = false;
    EXPECT_EQ(type->GetTimeLimitValue(), 123456);
}

TEST(GameTypeTest, AmendAndSetOnUntimedOrFixedModesChangeNothing) {
    // SpeedCube has a time limit that does not adapt, and Standard has no timer; for both, the two
    // calls must leave the value alone and must not even create the preference key.
    for (const char* name : {"SpeedCube", "Standard"}) {
        auto type = GameType::Load(name);
        ASSERT_NE(type, nullptr) << name;
        int64_t before = type->GetTimeLimitValue();
        type->AmendTimeLimit(true);
        type->SetTimeLimitValue(5);
        EXPECT_EQ(type->GetTimeLimitValue(), before) << name;
        EXPECT_FALSE(PlayerPrefs::HasKey(type->TimeLimitKey())) << name;
    }
    EXPECT_EQ(GameType::Load("SpeedCube")->GetTimeLimitValue(), 30000);
}

TEST(GameTypeTest, VariableTimedGamesAreFoundByName) {
    auto variable = GameType::GetVariableTimedGameTypes();
    ASSERT_EQ(variable.size(), 1u);
    EXPECT_EQ(variable[0]->assetName, "LimitedTime");
    EXPECT_EQ(GameType::GetVariableTimedGame("LimitedTime"), variable[0]);
    // The record of SpeedCube exists, but the lookup answers null for modes whose limit does not
    // vary.
    EXPECT_EQ(GameType::GetVariableTimedGame("SpeedCube"), nullptr);
    EXPECT_EQ(GameType::GetVariableTimedGame("Standard"), nullptr);
}

}  // namespace
