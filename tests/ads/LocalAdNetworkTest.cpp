// Placements against the embedded advert network: loads after its latency, shows on screen,
// and every way a shown advert can end, run as frames of the engine.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "ads/AdManager.h"
#include "ads/AdPlacement.h"
#include "config/RemoteConfigManager.h"
#include "platform/ads/local/LocalAdNetwork.h"
#include "platform/canvas/CanvasSystem.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace {

void Frames(int n) {
    for (int i = 0; i < n; ++i) {
        Engine::RunFrame(Engine::kHeadlessFrameSeconds);
    }
}

// Gives each test a network with short times. At the 60 frames a second these tests count with, a
// load takes 6 frames, an advert runs for 180, and its close control appears after 60. Tests may
// change the faults later through the network they hold.
class LocalAdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoteConfigManager::Init();
        RemoteConfigManager::FetchCompleted(ConfigOrigin::Default, "");
        ads::AdFaults faults;
        faults.latencyMs = 100;
        faults.lengthSeconds = 3;
        faults.closeAfterSeconds = 1;
        network = std::make_shared<LocalAdNetwork>(faults, std::vector<HouseAdvert>{}, 7);
        AdPlacement::SetNetwork(network);
        network->Initialize("test", false, true);
    }
    // Loads a placement and waits for it (latency, then the half-second notice).
    void LoadAndWait(std::string_view id) {
        AdPlacement::LoadAd(id);
        // Latency and notice together take 0.1 + 0.5 s, or 36 frames; the rest is margin.
        Frames(45);
        // A fatal check in a helper ends only the helper, so a test goes on after a failed load
        // and its later checks fail too.
        ASSERT_TRUE(AdPlacement::IsLoaded(id));
    }
    std::shared_ptr<LocalAdNetwork> network;
};

struct StateCase {
    const char* name;
    bool loaded;
    bool delayPassed;
    bool ignoreDelay;
    // Whether the advert is on screen two frames after the request.
    bool shows;
    bool loadingCallback;  // the loading call-back ran at once
    // The result that arrived before any frame ran, or nothing when none did.
    std::optional<TempShowResult> atOnce;
};

class PlacementState : public LocalAdNetworkTest,
                       public ::testing::WithParamInterface<StateCase> {};

TEST_P(PlacementState, ShowOrLoadAdFollowsItsTable) {
    const StateCase& c = GetParam();
    if (c.loaded) {
        LoadAndWait(AdPlacement::kInterstitial);
    }
    // Set after the load, so the frames spent waiting do not count against the delay. Zero means
    // it has already passed, one starts the full 60 seconds.
    AdManager::SetNextInterstitialTime(c.delayPassed ? 0.0f : 1.0f);
    bool loading = false;
    std::optional<TempShowResult> shown;
    AdPlacement::ShowOrLoadAd(
        AdPlacement::kInterstitial, [&] { loading = true; }, [&](TempShowResult r) { shown = r; },
        c.ignoreDelay);
    // Both call-backs are checked before a frame runs, since the table lists only what happens
    // inside the call.
    EXPECT_EQ(loading, c.loadingCallback);
    EXPECT_EQ(shown, c.atOnce);
    Frames(2);
    EXPECT_EQ(network->Showing(), c.shows ? "Interstitial_Android" : "");
    if (!c.loaded) {
        // Not loaded: this press only started the load, which the next one finds.
        Frames(45);
        EXPECT_TRUE(AdPlacement::IsLoaded(AdPlacement::kInterstitial));
    } else if (!c.shows) {
        // A request refused because of the delay must not use up the loaded advert.
        EXPECT_TRUE(AdPlacement::IsLoaded(AdPlacement::kInterstitial));
    }
}

// A loaded advert shows when the delay has passed or is ignored; only the second row, running and
// not ignored, fails at once. In the three rows without a loaded advert the delay makes no
// difference: the loading call-back runs at once and nothing shows.
INSTANTIATE_TEST_SUITE_P(
    Table, PlacementState,
    ::testing::Values(
        StateCase{"LoadedDelayPassed", true, true, false, true, false, std::nullopt},
        StateCase{"LoadedDelayRunning", true, false, false, false, false, TempShowResult::Failed},
        StateCase{"LoadedDelayRunningIgnored", true, false, true, true, false, std::nullopt},
        StateCase{"LoadedDelayPassedIgnored", true, true, true, true, false, std::nullopt},
        StateCase{"NotLoadedDelayPassed", false, true, false, false, true, std::nullopt},
        StateCase{"NotLoadedDelayRunning", false, false, false, false, true, std::nullopt},
        StateCase{"NotLoadedIgnored", false, false, true, false, true, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct EndCase {
    const char* name;
    ads::ShowFault fault;
    int framesBeforeClose;  // -1: nobody closes it
    bool early;
    TempShowResult result;
    // Frames until the result is due, counted from the close, or from the show when nobody closes
    // it.
    int framesToResult;
};

class AdvertEnd : public LocalAdNetworkTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AdvertEnd, EveryWayAnAdvertEndsReachesTheCallerHalfASecondLater) {
    const EndCase& c = GetParam();
    LoadAndWait(AdPlacement::kRewardedTreasureChest);
    // Set only after the load, so the fault touches the show alone.
    network->faults().show = c.fault;
    std::optional<TempShowResult> result;
    AdPlacement::Show(AdPlacement::kRewardedTreasureChest, [&](TempShowResult r) { result = r; });
    if (c.framesBeforeClose >= 0) {
        Frames(c.framesBeforeClose);
        EXPECT_TRUE(network->CloseShowing(c.early));
    }
    // The two steps bracket the due frame: for 30, nothing may have come after 29 frames (0.48 s)
    // and the result must be there after 31 (0.52 s).
    Frames(c.framesToResult - 1);
    EXPECT_FALSE(result) << "reported before its half-second delay";
    Frames(2);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(network->Showing(), "");
}

// Closing at frame 190 is past the 180 frames of the advert, so it counts as watched; frame 70 is
// past the close control at 60 but before the end, so it can only be an early close. The refusal
// is counted from the show itself. For the hanging show the time-out also runs from the show, so
// the 190 frames already spent are taken off and the half-second report delay is added.
INSTANTIATE_TEST_SUITE_P(
    Ends, AdvertEnd,
    ::testing::Values(
        EndCase{"WatchedToTheEnd", ads::ShowFault::None, 190, false, TempShowResult::Finished, 30},
        EndCase{"ClosedEarly", ads::ShowFault::None, 70, true, TempShowResult::Skipped, 30},
        EndCase{"RefusedByTheNetwork", ads::ShowFault::Fail, -1, false, TempShowResult::Failed, 31},
        // Closed, but the network never says so: the time-out calls it failed.
        EndCase{"NeverReportsItsEnd", ads::ShowFault::Hang, 190, false, TempShowResult::Failed,
                static_cast<int>(AdPlacement::kShowTimeoutSeconds * 60) - 190 + 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalAdNetworkTest, TheCloseControlComesOnlyAfterItsDelay) {
    LoadAndWait(AdPlacement::kRewarded);
    AdPlacement::Show(AdPlacement::kRewarded, {});
    Frames(30);
    // After 0.5 s the control, due at 1 s, is not there yet, so even an early close is refused. At
    // 70 frames an early close works, but one as watched must wait for the full 3 s.
    EXPECT_FALSE(network->CloseShowing(true));
    Frames(40);
    EXPECT_FALSE(network->CloseShowing(false)) << "closed as watched before its end";
    EXPECT_TRUE(network->CloseShowing(true));
}

TEST_F(LocalAdNetworkTest, ALongLineWrapsInsideAnUprightWindow) {
    canvastest::UseScreen({500, 900});
    ads::AdFaults faults;
    faults.latencyMs = 0;
    auto longLine = std::make_shared<LocalAdNetwork>(
        faults,
        std::vector<HouseAdvert>{
            {nullptr, "Orrery Drift: set the planets turning in this calm puzzle of orbits"}},
        7);
    // Replaces the network of the fixture, so the load below is filled from the one long line.
    AdPlacement::SetNetwork(longLine);
    longLine->Initialize("test", false, true);
    LoadAndWait(AdPlacement::kInterstitial);
    AdPlacement::Show(AdPlacement::kInterstitial, {});
    Frames(2);
    GameObject* line = SceneManager::Find("HouseAdvertText");
    ASSERT_NE(line, nullptr);
    // Brings the rectangles up to date for the upright window before they are read.
    CanvasSystem::UpdateLayout();
    const Rect r = RectTransform::Of(*line).WindowRect();
    EXPECT_GE(r.xMin(), 0);
    EXPECT_LE(r.xMax(), 500);
    const Text& text = *line->GetComponent<Text>();
    // The preferred width is that of the unbroken line; wider than its rectangle means it has to
    // wrap, and the height check then proves the wrapped lines still fit.
    EXPECT_GT(text.PreferredSize().x, RectTransform::Of(*line).rect().width);  // it wraps
    EXPECT_LE(text.PreferredSize().y, RectTransform::Of(*line).rect().height);
}

TEST_F(LocalAdNetworkTest, AnEmptyFillFailsTheLoadAfterHalfASecond) {
    // With a fill rate of zero no request receives an advert. The optional tells a reported
    // failure apart from no report at all.
    network->faults().fillRate = 0;
    std::optional<bool> loaded;
    AdPlacement::LoadAd(AdPlacement::kInterstitial, [&](bool ok) { loaded = ok; });
    Frames(45);
    EXPECT_EQ(loaded, false);
    EXPECT_FALSE(AdPlacement::IsLoaded(AdPlacement::kInterstitial));
}

TEST_F(LocalAdNetworkTest, AnyClosedAdvertStartsTheFullInterstitialDelay) {
    LoadAndWait(AdPlacement::kRewarded);
    // Clears the delay first, so the later value can only come from the close.
    AdManager::SetNextInterstitialTime(0);
    AdPlacement::Show(AdPlacement::kRewarded, {});
    Frames(70);
    ASSERT_TRUE(network->CloseShowing(true));
    const float closedAt = Time::time();
    Frames(1);
    // The delay starts at the close without waiting for the half-second report; the tolerance
    // covers the one frame run in between.
    EXPECT_NEAR(AdManager::nextInterstitialTime(), closedAt + 60, 0.05f);
}

TEST(AdFaultsTest, TheAdsSectionIsReadAndBadValuesKeepTheirDefaults) {
    std::vector<std::string> warnings;
    ads::AdFaults faults = ads::AdFaults::Parse(
        R"({"playGames": {"latencyMs": 5}, "ads": {"latencyMs": 250, "fillRate": 1.5,
            "show": "hang", "banner": "fail", "closeAfterSeconds": -1, "colour": "red"}})",
        warnings);
    // Only the ads section counts: the latency of 5 under playGames is not picked up. The fill
    // rate of 1.5 and the negative close time are out of range and give 1 and 5 seconds, while the
    // valid members beside them still apply.
    EXPECT_EQ(faults.latencyMs, 250);
    EXPECT_DOUBLE_EQ(faults.fillRate, 1.0);
    EXPECT_EQ(faults.show, ads::ShowFault::Hang);
    EXPECT_DOUBLE_EQ(faults.closeAfterSeconds, 5);
    EXPECT_EQ(faults.banner, ads::BannerFault::Fail);
    // fillRate, closeAfterSeconds, and the unknown colour member.
    EXPECT_EQ(warnings.size(), 3u);
}

}  // namespace
