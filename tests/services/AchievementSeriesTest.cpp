// The achievement mirror and its series: loading after sign-in, blank records, the increment
// series carrying a tier's overrun into the next ones (also for overlapping increments), and
// the unlock ladders of the score rule.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/playgames/PlayGamesTypes.h"
#include "services/AchievementTestSupport.h"
#include "services/GameAchievement.h"

namespace {

using achievementtest::AchievementTest;
using Brisko::GPG::AppAchievementManager;
using Brisko::GPG::GameAchievement;
using Brisko::GPG::GPGAchievementManager;
using Brisko::GPG::GPGSId;
using Brisko::GPG::GPGSIds;
using Brisko::GPG::IncrementAndShowInfo;

class AchievementMirrorTest : public AchievementTest {};

TEST_F(AchievementMirrorTest, LoadsAfterEachSignInAndKeepsItsStateAfterASignOut) {
    ScopedLogCapture log;
    EXPECT_FALSE(GPGAchievementManager::achievementsLoaded());
    // Before the load a valid id still gives a record rather than null, with an empty id and
    // nothing unlocked, so callers may dereference it.
    auto blank = GPGAchievementManager::Get(GPGSIds::achievement_good_score.id());
    EXPECT_TRUE(blank->id.empty());
    EXPECT_FALSE(blank->isUnlocked);
    bool called = false;
    // Callers must not wait for this callback while signed out: even after Settle it has not run.
    GPGAchievementManager::UnlockAchievement(GPGSIds::achievement_good_score.id(),
                                             [&](bool) { called = true; });
    Settle();
    EXPECT_FALSE(called) << "signed out, nothing is called back";

    SignIn();
    EXPECT_TRUE(log->Contains("Ach: Count of achievements loaded 34"));
    EXPECT_TRUE(log->Contains("Ach: Game Achievements created 34"));
    EXPECT_TRUE(log->Contains("Ach: Add " + GPGSIds::achievement_good_score.id() +
                              " to dictionary Good Score"));
    auto good = GPGAchievementManager::Get(GPGSIds::achievement_good_score.id());
    EXPECT_EQ(good->title, "Good Score");
    EXPECT_TRUE(good->isRevealed);
    EXPECT_EQ(GPGAchievementManager::Get(GPGSIds::achievement_good_score.id()), good);

    // An unknown id is logged and answered with a blank record that is not stored, so a wrong
    // lookup adds no entry to the map of 34.
    auto unknown = GPGAchievementManager::Get("nothing");
    EXPECT_TRUE(log->Contains("DBug: Invalid GPG Ach ID: 'nothing'"));
    EXPECT_TRUE(unknown->id.empty());
    EXPECT_EQ(GPGAchievementManager::gameAchievementsByID().count("nothing"), 0u);

    // Signing out clears neither the loaded flag nor the records, so achievementsLoaded says that
    // a load once succeeded, not that a player is signed in.
    SignOut();
    EXPECT_TRUE(GPGAchievementManager::achievementsLoaded());
    EXPECT_EQ(GPGAchievementManager::gameAchievementsByID().size(), 34u);
}

TEST_F(AchievementMirrorTest, AFailedLoadKeepsTheMirrorAsItWas) {
    // The first sign-in fills the mirror with 34 records. The second one's load fails, yet
    // SignIn's assertion on achievementsLoaded still holds, because the flag and the records
    // survive from the first.
    SignIn();
    SignOut();
    playgames::PlayGamesFaults faults;
    faults.loadAchievements = playgames::FaultMode::Fail;
    device->SetFaults(faults);
    SignIn();
    EXPECT_EQ(GPGAchievementManager::gameAchievementsByID().size(), 34u);
}

// With totalSteps at 0 the percentage is 0, while 1 of 3 steps gives 33.3333. A record with no
// modification time reads as the Unix epoch, 0 ms, and setting the epoch plus 1500 ms reads back
// as 1500.
TEST(GameAchievementTest, RecordsPercentAndText) {
    playgames::AchievementRecord record;
    record.id = "x";
    record.title = "Title";
    record.description = "Desc";
    record.state = playgames::AchievementRecord::State::Hidden;
    auto standard = GameAchievement::FromRecord(record);
    EXPECT_EQ(standard->percentCompleted(), 0) << "no steps: nothing completed, no division";
    EXPECT_FALSE(standard->isRevealed);
    EXPECT_EQ(standard->lastModifiedMs(), 0);
    EXPECT_EQ(standard->LastModifiedTime(), GameAchievement::UnixEpoch);
    record.incremental = true;
    record.currentSteps = 1;
    record.totalSteps = 3;
    record.state = playgames::AchievementRecord::State::Revealed;
    auto steps = GameAchievement::FromRecord(record);
    EXPECT_NEAR(steps->percentCompleted(), 33.3333, 1e-3);
    EXPECT_EQ(steps->ToString(),
              "[Achievement] id=x, name=Title, desc=Desc, type=INCREMENTAL, revealed=True, "
              "unlocked=False, steps=1/3");
    steps->SetLastModifiedTime(GameAchievement::UnixEpoch + std::chrono::milliseconds(1500));
    EXPECT_EQ(steps->lastModifiedMs(), 1500);
    // The static helpers accept null and treat it as neither unlocked nor revealed. Reveal still
    // answers, with false and within the call, so a caller waiting on it is not left hanging.
    EXPECT_FALSE(GameAchievement::IsUnlocked(nullptr));
    EXPECT_FALSE(GameAchievement::IsRevealed(nullptr));
    std::optional<bool> revealed;
    GameAchievement::Reveal(nullptr, [&](bool ok) { revealed = ok; });
    EXPECT_EQ(revealed, false);
}

// A call that does not fit the achievement's kind is refused on the spot: the callback runs before
// the call returns, which is why no Settle stands between such a call and its check. The refusal
// is -1 for Increment and false for Unlock and SetStepsAtLeast.
TEST_F(AchievementMirrorTest, TheKindsAreNotMixedUp) {
    ScopedLogCapture log;
    SignIn();
    std::optional<int32_t> overrun;
    GPGAchievementManager::Get(GPGSIds::achievement_good_score.id())->Increment(5, [&](int32_t o) {
        overrun = o;
    });
    EXPECT_EQ(overrun, -1);
    EXPECT_TRUE(log->Contains("DBug: Tried to increment a non-incremental achievement"));
    std::optional<bool> unlocked;
    GPGAchievementManager::Get(GPGSIds::achievement_novice_gold_collector.id())
        ->Unlock([&](bool ok) { unlocked = ok; });
    EXPECT_EQ(unlocked, false);
    EXPECT_TRUE(
        log->Contains("DBug: Can't Unlock incremental achievement, use Increment method instead"));
    std::optional<bool> set;
    GPGAchievementManager::Get(GPGSIds::achievement_good_score.id())
        ->SetStepsAtLeast(5, [&](bool ok) { set = ok; });
    EXPECT_EQ(set, false);
    EXPECT_TRUE(log->Contains("DBug: Tried to set steps for a non-incremental achievement"));

    // Increment by 0 still asks the service and reports how far the tier is from its total.
    overrun.reset();
    GPGAchievementManager::Get(GPGSIds::achievement_novice_gold_collector.id())
        ->Increment(0, [&](int32_t o) { overrun = o; });
    // Unlike the refusals above, this answer comes from the service and needs a Settle. The
    // overrun is steps minus total, here 0 - 250 = -250.
    Settle();
    EXPECT_EQ(overrun, -250);
}

// The gold series: tiers of 250, 1000, 2500, 5000 and 10000 coins, then 10000 steps of 10.
const GPGSId kGold[] = {
    GPGSIds::achievement_novice_gold_collector, GPGSIds::achievement_apprentice_gold_collector,
    GPGSIds::achievement_expert_gold_collector, GPGSIds::achievement_artisan_gold_collector,
    GPGSIds::achievement_master_gold_collector, GPGSIds::achievement_illustrious_gold_collector};

// One run of the gold series. The vectors start at the lowest tier and may be shorter than kGold:
// tiers left out of before start untouched, and those left out of after are not checked.
struct SeriesCase {
    const char* name;
    /// Steps each tier holds before (0 also for the tiers above the first).
    std::vector<int> before;
    /// Amounts added, all in the same frame (overlapping).
    std::vector<int64_t> amounts;
    std::vector<int> after;
    /// How many of the lowest tiers end unlocked.
    int unlockedTiers;
    /// How many of the lowest tiers end revealed.
    int revealedTiers;
};

class IncrementSeriesTest : public AchievementTest,
                            public ::testing::WithParamInterface<SeriesCase> {};

// The whole count moves up, not just what spills over: 240 held plus 30 is 270, the first tier
// stops at 250 with 20 over, and the next tier gets 250 + 20 = 270.
TEST_P(IncrementSeriesTest, CarriesTheWholeCountUpTheTiers) {
    const SeriesCase& c = GetParam();
    SignIn();
    for (size_t i = 0; i < c.before.size(); ++i) {
        // Zeros are skipped because Preset treats 0 as a request to unlock the achievement
        // outright.
        if (c.before[i] > 0) {
            Preset(kGold[i], c.before[i]);
        }
    }
    // The mirror comes from the service as the next sign-in finds it.
    SignOut();
    SignIn();
    // There is no Settle between the amounts, so a later series starts while the earlier one still
    // waits for its answers. With 240 held, 30 and 30 must still end at 250 and 300, with neither
    // amount lost or counted twice.
    for (int64_t amount : c.amounts) {
        // The number beside each id is how many coins make one step. The tiers are listed from
        // lowest to highest because the overrun is carried on in this order.
        GPGAchievementManager::IncrementAndShowSeries(amount, {{kGold[0].id(), 1},
                                                               {kGold[1].id(), 1},
                                                               {kGold[2].id(), 1},
                                                               {kGold[3].id(), 1},
                                                               {kGold[4].id(), 1},
                                                               {kGold[5].id(), 10}});
    }
    Settle();
    EXPECT_EQ(GPGAchievementManager::seriesInFlight(), 0u);
    for (size_t i = 0; i < c.after.size(); ++i) {
        playgames::AchievementRecord record = Record(kGold[i]);
        EXPECT_EQ(record.currentSteps, c.after[i]) << kGold[i].name();
        // Comparing the index with the count demands an unbroken run from the bottom: with
        // unlockedTiers at 2, tiers 0 and 1 must be unlocked and each higher listed tier must not
        // be.
        EXPECT_EQ(record.state == playgames::AchievementRecord::State::Unlocked,
                  static_cast<int>(i) < c.unlockedTiers)
            << kGold[i].name();
        EXPECT_EQ(record.state != playgames::AchievementRecord::State::Hidden,
                  static_cast<int>(i) < c.revealedTiers)
            << kGold[i].name();
        // The mirror says what the service says.
        auto mirrored = GPGAchievementManager::Get(kGold[i].id());
        EXPECT_EQ(mirrored->currentSteps, c.after[i]) << kGold[i].name();
    }
}

// Reaching a total exactly already carries on: 200 + 50 fills the first tier and puts 250 in the
// second. The last tier divides by 10 and drops the remainder: 7 coins give 0 steps, and 9990 + 25
// = 10015 gives 1001. Its total is a cap: 9999 steps plus 500 / 10 = 50 would be 10049, and it
// stays at 10000.
INSTANTIATE_TEST_SUITE_P(
    Gold, IncrementSeriesTest,
    ::testing::Values(
        SeriesCase{"BelowTheFirstTier", {}, {100}, {100, 0}, 0, 1},
        SeriesCase{"CrossingOneTier", {240}, {30}, {250, 270, 0}, 1, 2},
        SeriesCase{"ExactlyReachingATier", {200}, {50}, {250, 250, 0}, 1, 2},
        SeriesCase{"CrossingTwoTiers", {}, {1200}, {250, 1000, 1200, 0}, 2, 3},
        SeriesCase{"TwoOverlappingIncrementsCrossingATier", {240}, {30, 30}, {250, 300, 0}, 1, 2},
        SeriesCase{"ThreeOverlappingIncrements", {}, {200, 200, 700}, {250, 1000, 1100}, 2, 3},
        SeriesCase{"TheLastTierCountsTensAndSevenIsNothing",
                   {250, 1000, 2500, 5000, 10000},
                   {7},
                   {250, 1000, 2500, 5000, 10000, 0},
                   5,
                   6},
        SeriesCase{"TheLastTierTakesTheCarriedCountInTens",
                   {250, 1000, 2500, 5000, 9990},
                   {25},
                   {250, 1000, 2500, 5000, 10000, 1001},
                   5,
                   6},
        SeriesCase{"OvershootingTheLastTierIsDropped",
                   {250, 1000, 2500, 5000, 10000, 9999},
                   {500},
                   {250, 1000, 2500, 5000, 10000, 10000},
                   6,
                   6}),
    [](const ::testing::TestParamInfo<SeriesCase>& info) { return std::string(info.param.name); });

// One score and its outcome. The two lists are checked differently: unlocked must match exactly
// over kScoreLadders, while revealed names tiers that must not be hidden and says nothing about
// the rest.
struct ScoreCase {
    const char* name;
    int64_t score;
    /// The constants that end unlocked; every other score achievement stays locked.
    std::vector<GPGSId> unlocked;
    /// Locked tiers that end revealed because the one below was unlocked.
    std::vector<GPGSId> revealed;
};

// Holds both ladders that one score climbs at once, so a tier unlocked by mistake in either is
// caught. A new score tier has to be added here to be checked.
const GPGSId kScoreLadders[] = {GPGSIds::achievement_good_score,
                                GPGSIds::achievement_great_score,
                                GPGSIds::achievement_excellent_score,
                                GPGSIds::achievement_superb_score,
                                GPGSIds::achievement_millionaire,
                                GPGSIds::achievement_novice_space_defender,
                                GPGSIds::achievement_apprentice_space_defender,
                                GPGSIds::achievement_expert_space_defender,
                                GPGSIds::achievement_artisan_space_defender,
                                GPGSIds::achievement_master_space_defender,
                                GPGSIds::achievement_illustrious_space_defender};

class ScoreLadderTest : public AchievementTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreLadderTest, UnlocksTheTiersTheScoreReaches) {
    const ScoreCase& c = GetParam();
    SignIn();
    AppAchievementManager::DoScoreAchievements(c.score);
    Settle();
    for (const GPGSId& tier : kScoreLadders) {
        bool expected = false;
        for (const GPGSId& u : c.unlocked) {
            expected = expected || u.name() == tier.name();
        }
        EXPECT_EQ(Unlocked(tier), expected) << tier.name();
    }
    for (const GPGSId& tier : c.revealed) {
        EXPECT_FALSE(Hidden(tier)) << tier.name();
    }
}

// A score equal to a threshold counts. 99999 unlocks four space-defender tiers; one point more
// adds the fifth and the good score, so both lie at exactly 100000. 9999 unlocks nothing and 12000
// just the first tier. A million fills both ladders in one call, leaving no locked tier to reveal.
INSTANTIATE_TEST_SUITE_P(
    Scores, ScoreLadderTest,
    ::testing::Values(
        ScoreCase{"Nothing", 9999, {}, {}},
        ScoreCase{"AMiniGameScore",
                  12000,
                  {GPGSIds::achievement_novice_space_defender},
                  {GPGSIds::achievement_apprentice_space_defender}},
        ScoreCase{"JustShortOfAHundredThousand",
                  99999,
                  {GPGSIds::achievement_novice_space_defender,
                   GPGSIds::achievement_apprentice_space_defender,
                   GPGSIds::achievement_expert_space_defender,
                   GPGSIds::achievement_artisan_space_defender},
                  {GPGSIds::achievement_master_space_defender}},
        ScoreCase{
            "AHundredThousand",
            100000,
            {GPGSIds::achievement_good_score, GPGSIds::achievement_novice_space_defender,
             GPGSIds::achievement_apprentice_space_defender,
             GPGSIds::achievement_expert_space_defender,
             GPGSIds::achievement_artisan_space_defender,
             GPGSIds::achievement_master_space_defender},
            {GPGSIds::achievement_great_score, GPGSIds::achievement_illustrious_space_defender}},
        ScoreCase{"EverythingOnAFreshAccount",
                  1000000,
                  {GPGSIds::achievement_good_score, GPGSIds::achievement_great_score,
                   GPGSIds::achievement_excellent_score, GPGSIds::achievement_superb_score,
                   GPGSIds::achievement_millionaire, GPGSIds::achievement_novice_space_defender,
                   GPGSIds::achievement_apprentice_space_defender,
                   GPGSIds::achievement_expert_space_defender,
                   GPGSIds::achievement_artisan_space_defender,
                   GPGSIds::achievement_master_space_defender,
                   GPGSIds::achievement_illustrious_space_defender},
                  {}}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

TEST_F(AchievementMirrorTest, UnlockingTwiceUnlocksOnceAndAnnouncesOnce) {
    SignIn();
    int announced = 0;
    EventSubscription<const GameAchievement&> subscription(
        GPGAchievementManager::AchievementUnlocked, [&](const GameAchievement&) { ++announced; });
    // The second call comes before the first one's unlocks are answered, so the same six tiers are
    // asked for twice. The event must follow the change to unlocked, not each request.
    AppAchievementManager::DoScoreAchievements(150000);
    AppAchievementManager::DoScoreAchievements(150000);
    Settle();
    EXPECT_EQ(announced, 6) << "good score and five space-defender tiers, once each";
    std::optional<bool> again;
    // No Settle follows: for an achievement already unlocked the callback runs within the call.
    GPGAchievementManager::UnlockAchievement(GPGSIds::achievement_good_score.id(),
                                             [&](bool ok) { again = ok; });
    EXPECT_EQ(again, true) << "already unlocked: answered at once";
}

}  // namespace
