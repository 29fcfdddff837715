// When the bonus-treasure video may be offered on the game-over choices.
#include "collection/ExtraTreasureButton.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "ads/AdPlacement.h"
#include "config/RemoteConfigManager.h"
#include "core/Game.h"
#include "persistence/DateTime.h"
#include "persistence/PackedDate.h"
#include "persistence/PreferenceKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/os/WallClock.h"

namespace {

using namespace std::chrono;

const UtcTime kNow{sys_days{year{2026} / December / 24} + hours{12}};

// The offer needs three things at once: a won game, a loaded video and enough minutes since the
// last one. Each refused case in the table breaks exactly one of them.
struct OfferCase {
    const char* name;
    bool won;
    bool loaded;
    int minutesSinceLastVideo;  // -1: never watched
    float delayMinutes;
    bool offered;
};

class ExtraTreasureOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(ExtraTreasureOffer, NeedsAWonGameALoadedVideoAndTheDelay) {
    const OfferCase& c = GetParam();
    WallClock::SetFixed(kNow);
    RemoteConfigManager::Init();
    // The delay passes through the remote settings as text: std::to_string writes 1 as 1.000000,
    // which is still a valid JSON number.
    RemoteConfigManager::FetchCompleted(
        ConfigOrigin::Remote,
        R"({"NextExtraTreasureVideoDelay": )" + std::to_string(c.delayMinutes) + "}");
    Game::LastGameWon = c.won;
    // Calling the ad's own loaded callback stands for a finished download, so no ad service is
    // needed.
    if (c.loaded) {
        AdPlacement::LoadAd(ExtraTreasureButton::placementID)
            ->OnLoaded(std::string(ExtraTreasureButton::placementID));
    }
    if (c.minutesSinceLastVideo >= 0) {
        // The clock is turned back only while the watch time is stored, so DateTime::Now() yields
        // a moment in the past. It must return to kNow before the button is asked, or no time
        // would seem to have passed.
        WallClock::SetFixed(kNow - minutes{c.minutesSinceLastVideo});
        PreferenceKeys::Write(PreferenceKeys::RewardedTreasureChest,
                              PackedDate::ToText(DateTime::Now()));
        WallClock::SetFixed(kNow);
    }
    GameObject& object = GameObject::Create("ExtraTreasureButton");
    ExtraTreasureButton& button = object.AddComponent<ExtraTreasureButton>();
    EXPECT_FALSE(object.activeSelf()) << "the button hides itself when created";
    button.ShowIfReady();
    EXPECT_EQ(ExtraTreasureButton::CanShowVideo(), c.offered);
    EXPECT_EQ(object.activeSelf(), c.offered);
    // A video that is not loaded is asked for, once.
    EXPECT_EQ(button.loadingAd, !c.loaded);
}

// The delay is met as soon as it is reached: one minute after a video with a delay of one minute
// is enough, and a delay of zero allows an offer at once. Never having watched a video counts as
// no delay to wait for.
INSTANTIATE_TEST_SUITE_P(
    Rules, ExtraTreasureOffer,
    ::testing::Values(OfferCase{"WonLoadedNeverWatched", true, true, -1, 1, true},
                      OfferCase{"Lost", false, true, -1, 1, false},
                      OfferCase{"NotLoaded", true, false, -1, 1, false},
                      OfferCase{"WatchedJustNow", true, true, 0, 1, false},
                      OfferCase{"WatchedAMinuteAgo", true, true, 1, 1, true},
                      OfferCase{"WatchedTenMinutesAgoWithAnHourDelay", true, true, 10, 60, false},
                      OfferCase{"NoDelay", true, true, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
