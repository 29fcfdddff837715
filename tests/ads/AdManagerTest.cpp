// The interstitial timer: the tuned delay, scaled restarts, and its log line.
#include "ads/AdManager.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace {

// Steps of a sixtieth of a second, so the timer runs out across many frames, as in play, and not
// in one jump.
void Seconds(int seconds) {
    for (int i = 0; i < seconds * 60; ++i) {
        Engine::RunFrame(1.0 / 60);
    }
}

TEST(AdManagerTest, TheFirstInterstitialWaitsTheFullDelayFromStartUp) {
    GameObject::Create("Ads").AddComponent<AdManager>();
    Engine::RunFrame(1.0 / 60);
    EXPECT_FALSE(AdManager::CanShowInterstitial());
    // One frame plus 60 seconds lies just past the 60-second delay.
    Seconds(60);
    EXPECT_TRUE(AdManager::CanShowInterstitial());
}

TEST(AdManagerTest, AHalfDelayRunsOutInHalfTheTime) {
    AdManager::SetNextInterstitialTime(0.5f);
    // Half of 60 seconds is 30, which the checks at 29 and 31 seconds bracket.
    Seconds(29);
    EXPECT_FALSE(AdManager::CanShowInterstitial());
    Seconds(2);
    EXPECT_TRUE(AdManager::CanShowInterstitial());
}

TEST(AdManagerTest, LogsTheTimeLeft) {
    ScopedLogCapture log;
    AdManager::SetNextInterstitialTime(1);
    EXPECT_FALSE(AdManager::CanShowInterstitial());
    // No frame has run since the restart, so the full delay is left.
    EXPECT_TRUE(log->Contains("Next ad in 60"));
}

}  // namespace
