// The settings holder: defaults until the one fetch answers, the warning on early reads.
#include "config/RemoteConfigManager.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Log.h"

namespace {

// Checks the static settings holder through its whole life: read before any answer, after each
// kind of answer, after a second answer and after broken text. Init comes first in most cases,
// then FetchCompleted stands in for the fetch, and settings() shows which values are in force.
const std::string kWarning =
    "RemoteConfigManager settings queried before remote fetch completed. Return setting value "
    "will be the default";

TEST(RemoteConfigManagerTest, EveryReadBeforeTheAnswerWarnsAndGivesTheDefaults) {
    ScopedLogCapture log;
    RemoteConfigManager::Init();
    EXPECT_FALSE(RemoteConfigManager::fetchComplete());
    EXPECT_EQ(RemoteConfigManager::settings().DefaultDiscoveryTypeModifier, 85);
    EXPECT_FLOAT_EQ(RemoteConfigManager::settings().InterstialDelaySeconds, 60.0f);
    // Two settings() calls give two warnings, so the message repeats on each early read, while
    // Init and fetchComplete log none.
    EXPECT_EQ(log->Messages(LogLevel::Warning), (std::vector<std::string>{kWarning, kWarning}));
}

TEST(RemoteConfigManagerTest, SettingsAreThereEvenBeforeStartUp) {
    ScopedLogCapture log;
    EXPECT_EQ(RemoteConfigManager::settings().MaxBonusLevel, 14);
    EXPECT_EQ(log->Count(kWarning), 1);
}

struct AnswerCase {
    const char* name;
    ConfigOrigin origin;
    int32_t expectedMinCoins;
};

class FetchAnswer : public ::testing::TestWithParam<AnswerCase> {};

// PointsGameMinCoins moves from 75 to 99 only for Remote. PointsGameMaxCoins is absent from the
// text and stays 150 in each case. Any origin ends the waiting, so later reads are silent.
TEST_P(FetchAnswer, OnlyAFreshRemoteAnswerReplacesTheDefaults) {
    ScopedLogCapture log;
    RemoteConfigManager::Init();
    RemoteConfigManager::FetchCompleted(GetParam().origin, R"({"PointsGameMinCoins": 99})");
    EXPECT_TRUE(RemoteConfigManager::fetchComplete());
    EXPECT_EQ(RemoteConfigManager::settings().PointsGameMinCoins, GetParam().expectedMinCoins);
    EXPECT_EQ(RemoteConfigManager::settings().PointsGameMaxCoins, 150);
    EXPECT_EQ(log->Count(kWarning), 0);
}

INSTANTIATE_TEST_SUITE_P(Origins, FetchAnswer,
                         ::testing::Values(AnswerCase{"Default", ConfigOrigin::Default, 75},
                                           AnswerCase{"Cached", ConfigOrigin::Cached, 75},
                                           AnswerCase{"Remote", ConfigOrigin::Remote, 99}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first answer is final: the Cached one closes the fetch, so the Remote 99 that follows is
// dropped and 75 stays.
TEST(RemoteConfigManagerTest, ThereIsOneFetchPerRun) {
    RemoteConfigManager::Init();
    RemoteConfigManager::FetchCompleted(ConfigOrigin::Cached, "{}");
    RemoteConfigManager::FetchCompleted(ConfigOrigin::Remote, R"({"PointsGameMinCoins": 99})");
    EXPECT_EQ(RemoteConfigManager::settings().PointsGameMinCoins, 75);
}

TEST(RemoteConfigManagerTest, UnreadableRemoteTextKeepsTheDefaults) {
    ScopedLogCapture log;
    RemoteConfigManager::Init();
    // The closing brace is missing, so parsing fails as a whole and the 9 is not picked up.
    RemoteConfigManager::FetchCompleted(ConfigOrigin::Remote, R"({"PointsGameMinCoins": 9)");
    EXPECT_TRUE(RemoteConfigManager::fetchComplete());
    EXPECT_EQ(RemoteConfigManager::settings().PointsGameMinCoins, 75);
    EXPECT_TRUE(
        log->Contains("RemoteSettings: the remote value is not valid JSON; the defaults "
                      "stay"));
}

}  // namespace
