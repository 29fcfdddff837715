// Video placements: nothing is loaded yet, so every request goes on at once; loaded notices.
#include "ads/AdPlacement.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ads/AdManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace {

// Sixty frames make one second, so 29 frames stop short of the half-second report delay and 31
// pass it.
void Frames(int count) {
    for (int i = 0; i < count; ++i) {
        Engine::RunFrame(1.0 / 60);
    }
}

struct ShowOrLoadCase {
    const char* name;
    bool ignoreInterstitialDelay;
};

class UnloadedShowOrLoad : public ::testing::TestWithParam<ShowOrLoadCase> {};

TEST_P(UnloadedShowOrLoad, RunsTheCallBackOnceAtOnce) {
    int calls = 0;
    AdPlacement::ShowOrLoadAd(
        AdPlacement::kInterstitial, [&] { ++calls; }, GetParam().ignoreInterstitialDelay);
    // Checked before a frame runs, which proves the call came from inside ShowOrLoadAd. The second
    // check, a second later, catches a repeated call.
    EXPECT_EQ(calls, 1);
    Frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(AdPlacement::IsLoaded("Interstitial_Android"));
}

INSTANTIATE_TEST_SUITE_P(Delays, UnloadedShowOrLoad,
                         ::testing::Values(ShowOrLoadCase{"HonouringTheDelay", false},
                                           ShowOrLoadCase{"IgnoringTheDelay", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdPlacementTest, ShowingAnUnloadedVideoFailsAtOnce) {
    // Starts empty, so the comparison also proves that the call-back ran, and ran without a frame
    // in between.
    std::optional<TempShowResult> result;
    AdPlacement::Show(AdPlacement::kRewardedTreasureChest, [&](TempShowResult r) { result = r; });
    EXPECT_EQ(result, TempShowResult::Failed);
}

TEST(AdPlacementTest, ALoadedNoticeForAnotherPlacementIsIgnored) {
    auto placement = AdPlacement::LoadAd("Rewarded_Android");
    EXPECT_EQ(placement->placementId(), "Rewarded_Android");
    // A notice carries the placement it is about; one that names another id must change neither
    // this placement nor the map of loaded adverts.
    placement->OnLoaded("Rewarded_TreasureChest");
    EXPECT_FALSE(placement->isLoaded());
    EXPECT_TRUE(AdPlacement::loadedAds().empty());
}

TEST(AdPlacementTest, LoadedNoticesKeepTheFirstEntryAndReportHalfASecondLater) {
    std::vector<int> reports;
    auto first = AdPlacement::LoadAd("Rewarded_Android", [&](bool ok) { reports.push_back(ok); });
    auto second = AdPlacement::LoadAd("Rewarded_Android");
    first->OnLoaded("Rewarded_Android");
    second->OnLoaded("Rewarded_Android");
    // The second notice for the same id must not replace the entry already in the map.
    EXPECT_EQ(AdPlacement::loadedAds().at("Rewarded_Android"), first);
    Frames(29);  // 29/60 s
    EXPECT_TRUE(reports.empty());
    // 31 frames are about 0.52 s, past the half second. Only the first placement was given a
    // call-back, hence a single report, with true stored as 1.
    Frames(2);
    EXPECT_EQ(reports, std::vector<int>{1});
}

TEST(AdPlacementTest, AFailedLoadAlwaysReportsFalse) {
    std::vector<int> reports;
    auto placement =
        AdPlacement::LoadAd("Rewarded_Android", [&](bool ok) { reports.push_back(ok); });
    placement->OnLoaded("Rewarded_Android");
    // A failure notice for another placement leaves this one loaded, yet still reports false to
    // its call-back. The matching notice below also unloads it.
    placement->OnFailedToLoad("Banner_Android");
    EXPECT_TRUE(placement->isLoaded());
    placement->OnFailedToLoad("Rewarded_Android");
    EXPECT_FALSE(placement->isLoaded());
    Frames(31);
    // One report per notice, in the order the notices came: the load, the failure for the other
    // id, then the failure for this one.
    EXPECT_EQ(reports, (std::vector<int>{1, 0, 0}));
}

TEST(AdPlacementTest, ALoadedInterstitialWithinTheDelayIsKeptAndReportsFailed) {
    // A factor of 1 starts the full 60 seconds, so the delay is still running when the advert is
    // asked for.
    AdManager::SetNextInterstitialTime(1);
    auto placement = AdPlacement::LoadAd(AdPlacement::kInterstitial);
    placement->OnLoaded("Interstitial_Android");
    int loading = 0;
    std::optional<TempShowResult> shown;
    AdPlacement::ShowOrLoadAd(
        "Interstitial_Android", [&] { ++loading; }, [&](TempShowResult r) { shown = r; }, false);
    // An advert is already loaded, so the loading call-back stays unused; the refusal arrives at
    // once through the result call-back and the advert remains for a later try.
    EXPECT_EQ(loading, 0);
    EXPECT_EQ(shown, TempShowResult::Failed);
    EXPECT_TRUE(AdPlacement::IsLoaded("Interstitial_Android"));
}

TEST(AdPlacementTest, AClosedAdvertMustBeLoadedAgain) {
    auto placement = AdPlacement::LoadAd(AdPlacement::kRewardedTreasureChest);
    placement->OnLoaded("Rewarded_TreasureChest");
    std::optional<TempShowResult> shown;
    AdPlacement::Show("Rewarded_TreasureChest", [&](TempShowResult r) { shown = r; });
    // Showing uses the advert up at once, before its result is known.
    EXPECT_FALSE(AdPlacement::IsLoaded("Rewarded_TreasureChest"));
    EXPECT_FALSE(shown);
    Frames(31);
    // No network presents it yet, so the show ends as failed.
    EXPECT_EQ(shown, TempShowResult::Failed);
}

TEST(AdPlacementTest, ALoadedInterstitialShowsAfterTheDelayOrWhenTheDelayIsIgnored) {
    struct Case {
        bool delayRunning;
        bool ignoreDelay;
    };
    // The first case ignores a running delay. The second needs the delay to have passed, and
    // relies on the frames at the end of the first pass for that.
    for (Case c : {Case{true, true}, Case{false, false}}) {
        if (c.delayRunning) {
            AdManager::SetNextInterstitialTime(1);
        }
        AdPlacement::LoadAd(AdPlacement::kInterstitial)->OnLoaded("Interstitial_Android");
        int calls = 0;
        AdPlacement::ShowOrLoadAd(
            "Interstitial_Android", [&] { ++calls; }, c.ignoreDelay);
        EXPECT_FALSE(AdPlacement::IsLoaded("Interstitial_Android"));
        // The advert is loaded, so the call-back waits for the show to end and does not run at
        // once as it does for an unloaded one.
        EXPECT_EQ(calls, 0);
        // Taken before any frame passes. The new delay counts from this moment and not from the
        // report half a second later, which would make the sum below 0.5 s too small.
        float closedAt = Time::time();
        Frames(31);
        EXPECT_EQ(calls, 1);
        // Closing any advert starts the full delay again.
        EXPECT_FLOAT_EQ(AdManager::nextInterstitialTime(), closedAt + 60);
        // With the 31 frames above this makes 60.5 s since the close, so the delay it started is
        // over before the next case.
        Frames(3600);
    }
}

TEST(AdPlacementTest, UnLoadForgetsAPlacement) {
    auto placement = AdPlacement::LoadAd("Rewarded_Android");
    placement->OnLoaded("Rewarded_Android");
    AdPlacement::UnLoadAd("Rewarded_Android");
    // The second call covers an id that is no longer known, which must do no harm.
    AdPlacement::UnLoadAd("Rewarded_Android");
    EXPECT_FALSE(AdPlacement::IsLoaded("Rewarded_Android"));
}

}  // namespace
