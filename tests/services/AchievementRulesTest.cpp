// The achievement rules: only while signed in, waiting for the mirror, kept and run again when
// their wait was cut short, and wired into the bank and the compendium.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/Bank.h"
#include "collection/Compendium.h"
#include "core/CubesCollection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "services/AchievementTestSupport.h"
#include "ui/CoroutineHost.h"

namespace {

using achievementtest::AchievementTest;
using Brisko::GPG::AppAchievementManager;
using Brisko::GPG::GPGManager;
using Brisko::GPG::GPGSIds;

class AchievementRulesTest : public AchievementTest {
protected:
    int Steps(const Brisko::GPG::GPGSId& constant) { return Record(constant).currentSteps; }
    // The answer arrives in a callback that writes into the local value by reference, so Settle
    // has to run before the return, while value is still alive. A player without a score leaves
    // the optional empty, which the tests tell apart from a score of 0.
    std::optional<int64_t> Board(const Brisko::GPG::GPGSId& constant) {
        std::optional<int64_t> value;
        device->LoadScores(constant.id(), playgames::LeaderboardStart::PlayerCentered, 1,
                           playgames::LeaderboardTimeSpan::AllTime,
                           [&](const playgames::LeaderboardScores& scores) {
                               if (scores.playerScore) {
                                   value = scores.playerScore->value;
                               }
                           });
        playgames_test::Settle(*device);
        return value;
    }
    static void RunSeconds(double seconds) {
        // The cast drops any fraction, and the extra frame carries the clock just past the asked
        // time at 60 frames a second: 4.9 gives 295 frames and 0.2 gives 13.
        const int frames = static_cast<int>(seconds * 60) + 1;
        blocktest::Frames(frames);
    }
};

// The 100 coins added while signed out are gone for good: the count is still 0 after the sign-in.
// Of the later coin changes, 100 with the flag set counts, 50 with it unset does not, and -30
// takes nothing back, so the series stands at 100. Fragments feed a series of their own.
TEST_F(AchievementRulesTest, CoinsAndFragmentsCountOnlyWhileSignedInAndWhenTheyMayCount) {
    Bank::AddCoins(100, true);
    EXPECT_EQ(AppAchievementManager::pendingRules(), 0u) << "dropped, not queued";
    SignIn();
    Settle();
    EXPECT_EQ(Steps(GPGSIds::achievement_novice_gold_collector), 0);
    Bank::AddCoins(100, true);
    Bank::AddCoins(50, false);
    Bank::AddCoins(-30, true);
    Bank::AddFragments(5, true);
    Settle();
    EXPECT_EQ(Steps(GPGSIds::achievement_novice_gold_collector), 100);
    EXPECT_EQ(Steps(GPGSIds::achievement_novice_asteroids_collector), 5);
}

TEST_F(AchievementRulesTest, ARuleRightAfterSignInWaitsForTheMirror) {
    // Saved inside the callback, because the Settle within SignIn loads the mirror and empties the
    // queue before the test gets control back.
    size_t pendingAtSignIn = 0;
    EventSubscription<bool> subscription(GPGManager::OnGPGAuthenticated, [&](bool in) {
        if (in) {
            AppAchievementManager::DoGoldAchievements(40);
            pendingAtSignIn = AppAchievementManager::pendingRules();
        }
    });
    SignIn();
    EXPECT_EQ(pendingAtSignIn, 1u) << "the mirror had not loaded yet";
    EXPECT_EQ(AppAchievementManager::pendingRules(), 0u);
    EXPECT_EQ(Steps(GPGSIds::achievement_novice_gold_collector), 40);
}

struct CutShortCase {
    const char* name;
    /// Runs the kept rule again: a sign-in, or the compendium's start-up check.
    bool bySignIn;
};

class CutShortRuleTest : public AchievementRulesTest,
                         public ::testing::WithParamInterface<CutShortCase> {};

TEST_P(CutShortRuleTest, IsRunAgainLater) {
    SignIn();
    SignOut();
    // The next sign-in reloads the mirror; the rule waits for it and its host stops.
    EventSubscription<bool> subscription(GPGManager::OnGPGAuthenticated, [&](bool in) {
        // The queue check keeps a repeated announcement from adding a second rule, which would
        // make the final count 80. Switching the host off stops the coroutine that waits for the
        // mirror, while the rule itself stays in the queue.
        if (in && AppAchievementManager::pendingRules() == 0) {
            AppAchievementManager::DoGoldAchievements(40);
            CoroutineHost::Instance().gameObject().SetActive(false);
        }
    });
    SignIn();
    // Drops the listener before the rerun, so that the next sign-in cannot add another 40 coins or
    // switch the host off again.
    subscription = {};
    EXPECT_EQ(Steps(GPGSIds::achievement_novice_gold_collector), 0);
    EXPECT_EQ(AppAchievementManager::pendingRules(), 1u);
    CoroutineHost::Instance().gameObject().SetActive(true);
    // Each path must pick up the kept rule without a new call to DoGoldAchievements. The start-up
    // path passes 0, so an empty collection does not keep waiting rules from running.
    if (GetParam().bySignIn) {
        SignOut();
        SignIn();
    } else {
        AppAchievementManager::DoCompendiumStartAchievements(0);
        Settle();
    }
    EXPECT_EQ(AppAchievementManager::pendingRules(), 0u);
    EXPECT_EQ(Steps(GPGSIds::achievement_novice_gold_collector), 40) << "counted once";
}

INSTANTIATE_TEST_SUITE_P(Reruns, CutShortRuleTest,
                         ::testing::Values(CutShortCase{"AtTheNextSignIn", true},
                                           CutShortCase{"AtTheStartUpCheck", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AchievementRulesTest, AWaitThatRunsOutIsKeptForTheNextSignIn) {
    ScopedLogCapture log;
    playgames::PlayGamesFaults faults;
    faults.loadAchievements = playgames::FaultMode::Fail;
    device->SetFaults(faults);
    // SignIn is not used here: it asserts that the achievements are loaded, and the fault makes
    // this load fail.
    GPGManager::Authenticate();
    Settle();
    ASSERT_TRUE(GPGManager::IsAuthenticated());
    AppAchievementManager::DoGoldAchievements(40);
    // The two runs close in on the five-second limit from both sides: 295 frames are about 4.92
    // seconds and log nothing, 13 more reach about 5.13 and the wait has given up.
    RunSeconds(4.9);
    EXPECT_FALSE(
        log->Contains("DBug: An achievement rule waits for the next sign-in: the "
                      "achievements have not loaded"));
    RunSeconds(0.2);
    EXPECT_TRUE(
        log->Contains("DBug: An achievement rule waits for the next sign-in: the "
                      "achievements have not loaded"));
    EXPECT_EQ(AppAchievementManager::pendingRules(), 1u);
    device->SetFaults({});
    SignOut();
    SignIn();
    EXPECT_EQ(Steps(GPGSIds::achievement_novice_gold_collector), 40);
}

TEST_F(AchievementRulesTest, TheStartUpCheckOfALoadedCollection) {
    SignIn();
    // Family A held whole, one design three times.
    Compendium::ImportCollectedItemsList({{"Collectables 0", 0, 0, 3},
                                          {"Collectables 0", 1, 0, 1},
                                          {"Collectables 0", 2, 0, 1},
                                          {"Collectables 0", 3, 0, 1}});
    // The check runs two seconds after the import: 115 frames stop at about 1.92 seconds, with no
    // request sent, and 13 more pass the mark.
    RunSeconds(1.9);
    EXPECT_TRUE(Compendium::achievementCheckPending()) << "two seconds after the load";
    EXPECT_EQ(device->pendingAnswers(), 0u);
    RunSeconds(0.2);
    EXPECT_FALSE(Compendium::achievementCheckPending());
    Settle();
    EXPECT_TRUE(Unlocked(GPGSIds::achievement_novice_astronaut));
    EXPECT_TRUE(Unlocked(GPGSIds::achievement_novice_astronomer));
    EXPECT_FALSE(Unlocked(GPGSIds::achievement_apprentice_astronomer));
    EXPECT_FALSE(Hidden(GPGSIds::achievement_apprentice_astronomer));
    EXPECT_TRUE(Unlocked(GPGSIds::achievement_all_in_the_family));
    EXPECT_FALSE(Unlocked(GPGSIds::achievement_experienced_astronaut)) << "no 7th family";
    // Copies count, not designs: 3 + 1 + 1 + 1 gives 6 for four designs.
    EXPECT_EQ(Board(GPGSIds::leaderboard_total_planets_collected), 6);
}

// The import's two seconds run out while signed out, and the later sign-in does not make up for
// it: unlike a rule whose wait was cut short, this check is not kept. Signed in, a count of 0
// posts no score at all, so the board stays empty.
TEST_F(AchievementRulesTest, AStartUpCheckSignedOutOrOfAnEmptyCollectionDoesNothing) {
    Compendium::ImportCollectedItemsList({{"Collectables 0", 0, 0, 3}});
    RunSeconds(2.1);
    SignIn();
    Settle();
    EXPECT_FALSE(Unlocked(GPGSIds::achievement_novice_astronaut));
    AppAchievementManager::DoCompendiumStartAchievements(0);
    Settle();
    EXPECT_FALSE(Unlocked(GPGSIds::achievement_novice_astronaut));
    EXPECT_FALSE(Board(GPGSIds::leaderboard_total_planets_collected).has_value());
}

TEST_F(AchievementRulesTest, CollectingTheFirstDesignUnlocksTheNoviceAstronaut) {
    SignIn();
    auto family = CubesCollection::Instance()->families[0];
    Compendium::AddItem(*CubesCollection::GetFamilyMembers(*family)[1], 1);
    Settle();
    EXPECT_TRUE(Unlocked(GPGSIds::achievement_novice_astronaut));
    EXPECT_FALSE(Unlocked(GPGSIds::achievement_novice_astronomer));
    EXPECT_EQ(Board(GPGSIds::leaderboard_total_planets_collected), 1);
}

}  // namespace
