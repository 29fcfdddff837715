// The treasure chest: whether a chest opens, which reward it pays, its texts, the whole
// sequence up to the game-over choices, and the design shown by a copy of its own.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "collection/Bank.h"
#include "collection/ChestAnimator.h"
#include "collection/CollectionScreensTestSupport.h"
#include "collection/Compendium.h"
#include "collection/TreasureChestGameWindow.h"
#include "collection/TreasureChestMessages.h"
#include "collection/TreasureChestRewards.h"
#include "config/RemoteConfigManager.h"
#include "core/Cube.h"
#include "core/CubesCollection.h"
#include "platform/canvas/Text.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using State = UIManager::State;
using collectionscreenstest::ScreensFixture;

class TreasureChestTest : public ScreensFixture {
protected:
    static TreasureChestGameWindow& Window() { return *TreasureChestGameWindow::Instance; }

    /// Which presenter `SelectReward` picked.
    static const char* Kind(const TreasureChestReward* reward) {
        // Presenters are compared by identity with the window's own three, so a pointer to
        // anything else is reported as "none".
        TreasureChestGameWindow& w = Window();
        if (reward == w.coinsReward.Get()) {
            return "coins";
        }
        if (reward == w.fragmentsReward.Get()) {
            return "fragments";
        }
        return reward == w.collectableReward.Get() ? "collectable" : "none";
    }

    /// Asks for the chest and runs frames until the choices are current; the seconds it took.
    double RunChest(double limit = 10) {
        UIManager::SetState(State::treasureChest);
        double elapsed = 0;
        // Time is counted in frames, not read from a clock. The limit ends the loop if the choices
        // are never reached, and the caller then sees the limit as the elapsed time instead of a
        // hanging test.
        while (UIManager::GetState() != State::gameOverChoices && elapsed < limit) {
            Frame();
            elapsed += collectionscreenstest::kFrame;
        }
        return elapsed;
    }

    /// A seed whose first uniform real lies above `threshold`.
    static uint64_t SeedDrawingAbove(float threshold) {
        // The search has no upper bound, so the threshold must lie below the largest value the
        // generator can draw. Testing a seed uses up its first draw, so the caller has to seed
        // again with the result before relying on it.
        for (uint64_t seed = 1;; ++seed) {
            Random::InitState(seed);
            if (Random::value() > threshold) {
                return seed;
            }
        }
    }
};

TEST_F(TreasureChestTest, TheFirstSelectionOfAWindowNeverPaysACollectable) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Random::InitState(seed);
        // Each selection leaves the modifier at 85, so it is put back to its initial value every
        // round. Without this only the first of the 200 seeds would test a first selection.
        Window().discoveryTypeModifier = TreasureChestGameWindow::kInitialDiscoveryTypeModifier;
        EXPECT_STRNE(Kind(Window().SelectReward()), "collectable") << "seed " << seed;
        EXPECT_EQ(Window().discoveryTypeModifier, 85);
    }
}

TEST_F(TreasureChestTest, CoinRewardsRunThreeTimesThenFragmentsResetTheCounter) {
    EXPECT_EQ(TreasureChestGameWindow::coinsCounter(), 3);  // absent: the remote countdown
    std::vector<std::string> kinds;
    std::vector<int> counters;
    for (int i = 0; i < 4; ++i) {
        // Resetting the modifier keeps collectables out of all four draws, so the order of the
        // currencies depends on the counter alone.
        Window().discoveryTypeModifier = TreasureChestGameWindow::kInitialDiscoveryTypeModifier;
        kinds.emplace_back(Kind(Window().SelectReward()));
        // The fallback of -99 cannot be mistaken for a real counter, so a selection that stored
        // nothing would show up.
        counters.push_back(PlayerPrefs::GetInt("coinsCounter", -99));
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"coins", "coins", "coins", "fragments"}));
    EXPECT_EQ(std::vector<int>(counters.begin(), counters.begin() + 3),
              (std::vector<int>{2, 1, 0}));
    // The counter runs 3, 2, 1, 0 while coins are paid. At 0 the fourth selection pays fragments
    // and stores a new count, which may be 2 or 3, so both are accepted.
    EXPECT_TRUE(counters[3] == 2 || counters[3] == 3) << counters[3];
}

// The counter left is given as a range because a fragments reward stores one of two values, while
// a coins reward simply takes one off.
struct CounterCase {
    const char* name;
    std::optional<int> stored;  // nothing: the key is absent
    const char* remote;         // remote settings text
    const char* kind;
    int lowest;  // the counter left, lowest and highest possible
    int highest;
};

class CoinsCounterTest : public TreasureChestTest,
                         public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CoinsCounterTest, PicksTheCurrencyAndStoresTheCounterLeft) {
    const CounterCase& c = GetParam();
    RemoteConfigManager::Init();
    RemoteConfigManager::FetchCompleted(ConfigOrigin::Remote, c.remote);
    // Without a stored value the key stays absent, and the selection then starts from the remote
    // countdown instead.
    if (c.stored) {
        TreasureChestGameWindow::SetCoinsCounter(*c.stored);
    }
    Window().discoveryTypeModifier = 100;  // every draw pays currency
    EXPECT_STREQ(Kind(Window().SelectReward()), c.kind);
    const int left = PlayerPrefs::GetInt("coinsCounter", -99);
    EXPECT_GE(left, c.lowest);
    EXPECT_LE(left, c.highest);
}

// After fragments the new counter is the countdown or one less: 2 or 3 with the usual countdown of
// 3, and -1 or 0 with a countdown of 0. Zero and below both pay fragments, so -1 needs no special
// case. With an absent key and a countdown of 5, coins are paid and 4 is left.
INSTANTIATE_TEST_SUITE_P(
    Table, CoinsCounterTest,
    ::testing::Values(CounterCase{"ZeroPaysFragments", 0, "{}", "fragments", 2, 3},
                      CounterCase{"NegativePaysFragments", -4, "{}", "fragments", 2, 3},
                      CounterCase{"ThreePaysCoins", 3, "{}", "coins", 2, 2},
                      CounterCase{"AbsentWithCountdownZeroPaysFragments", std::nullopt,
                                  R"({"CoinsRewardCountdown": 0})", "fragments", -1, 0},
                      CounterCase{"AbsentWithCountdownFivePaysCoins", std::nullopt,
                                  R"({"CoinsRewardCountdown": 5})", "coins", 4, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreasureChestTest, AMessageNamesTheAmountWithThePluralNameWhateverTheAmount) {
    struct {
        bool coins;
        int amount;
        const char* text;
    } const kCases[] = {{true, 1, "Found 1 Coins"},
                        {true, 120, "Found 120 Coins"},
                        {false, 1, "Found 1 Fragments"},
                        {false, 12, "Found 12 Fragments"}};
    TreasureChestMessages& messages = *TreasureChestMessages::instance;
    for (const auto& c : kCases) {
        if (c.coins) {
            messages.ShowCoin(c.amount);
        } else {
            messages.ShowFragments(c.amount);
        }
        // Each currency has its own message object, so the text is read from the one that the call
        // above should have filled.
        const Ref<GameObject>& shown = c.coins ? messages.coins : messages.fragments;
        EXPECT_EQ(shown->GetComponentInChildren<Text>(true)->text, c.text);
    }
}

TEST_F(TreasureChestTest, AChestGrowsPaysCoinsAndHandsOverToTheChoicesAfterSevenAndAHalfSeconds) {
    // The balance is noted before the sequence so that the payment can be compared with the
    // recorded outcome, whose amount is drawn from a range.
    const int coinsBefore = Bank::coinsAmount();
    const double seconds = RunChest();
    EXPECT_NEAR(seconds, 7.5, 0.15);
    EXPECT_EQ(UIManager::GetState(), State::gameOverChoices);
    EXPECT_FALSE(Window().isShown());
    EXPECT_FALSE(Window().attachedObjects.front()->activeSelf());  // the chest hid again

    const TreasureChestOutcome& paid = TreasureChestReward::lastReward;
    // A first selection with no stored counter has to pay coins, and the amount and text checks
    // below rely on that, hence the stop here if it did not.
    ASSERT_EQ(paid.kind, TreasureChestOutcome::Kind::coins);
    EXPECT_GE(paid.amount, 75);
    EXPECT_LT(paid.amount, 150);
    EXPECT_EQ(Bank::coinsAmount(), coinsBefore + paid.amount);
    EXPECT_EQ(paid.description, "coins " + std::to_string(paid.amount));
    EXPECT_EQ(game->gamesSinceLastReward, 0);
    EXPECT_EQ(TreasureChestMessages::instance->coins->GetComponentInChildren<Text>(true)->text,
              "Found " + std::to_string(paid.amount) + " Coins");
}

TEST_F(TreasureChestTest, TheChestOpensMidwayAndShowsTheRisenReward) {
    UIManager::SetState(State::treasureChest);
    // This moment lies about halfway through the 7.5 seconds, late enough for the reward to have
    // risen and early enough that the window has not yet hidden the chest.
    Frames(3.6);  // grown, opened, the reward risen
    GameObject& chest = *Window().attachedObjects.front();
    EXPECT_TRUE(chest.activeInHierarchy());
    EXPECT_EQ(chest.GetComponent<ChestAnimator>()->currentState(), ChestAnimator::kOpenState);
    EXPECT_TRUE(Window().coinsReward->gameObject().activeSelf());
    EXPECT_NEAR(Window().coinsReward->model->localPosition().y, 170, 1);
    EXPECT_TRUE(TreasureChestMessages::instance->coins->activeSelf());
}

// Each case pairs the games since the last reward with the force flag. The count goes up by one
// after a miss and back to 0 after a chest.
struct DecisionCase {
    const char* name;
    int gamesSinceLastReward;
    bool forceShow;
    bool chest;
    int gamesAfter;
};

class ChestDecisionTest : public TreasureChestTest,
                          public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(ChestDecisionTest, ALowFrequencyDrawMissesUnlessForcedOrFiveGamesWentBy) {
    const DecisionCase& c = GetParam();
    auto type = std::make_shared<GameType>();
    type->treasureChestFrequency = GameType::TreasureChestFrequency::low;
    game->gameType = type;
    game->gamesSinceLastReward = c.gamesSinceLastReward;
    Window().forceShow = c.forceShow;
    // The helper has already used this seed's first draw, so the generator is seeded again to make
    // the next draw the one above 0.25. With the draw sure to miss, only the flag or the game
    // count can bring a chest.
    Random::InitState(SeedDrawingAbove(0.25f));  // the draw misses a 0.25 chest
    const double seconds = RunChest();
    // A game without a chest goes almost straight to the choices, while a chest takes several
    // seconds, so one second tells the two apart.
    EXPECT_EQ(seconds > 1, c.chest) << seconds;
    EXPECT_EQ(TreasureChestReward::lastReward.kind != TreasureChestOutcome::Kind::none, c.chest);
    EXPECT_EQ(game->gamesSinceLastReward, c.gamesAfter);
    // The flag has to be down after every run, forced or not, so one request cannot force a chest
    // in later games.
    EXPECT_FALSE(Window().forceShow);
}

// The limit lies between 4 and 5 games: at 4 the draw still decides, and its miss makes the count
// 5; at 5 the chest comes whatever is drawn, and the count returns to 0.
INSTANTIATE_TEST_SUITE_P(Table, ChestDecisionTest,
                         ::testing::Values(DecisionCase{"Miss", 0, false, false, 1},
                                           DecisionCase{"FifthMiss", 4, false, false, 5},
                                           DecisionCase{"SixthGameIsCertain", 5, false, true, 0},
                                           DecisionCase{"Forced", 2, true, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreasureChestTest, ADesignIsShownByACopyAndNoPooledCubeIsTaken) {
    // Every design cube may be on a block (a finished cube-builder block shows them all).
    GameObject& block = GameObject::Create("Block");
    // The pool is filled first, then all 48 cubes are put on the block and made active, so no free
    // cube is left for the chest to borrow.
    CubesCollection::Instance()->GenerateAvailableBlocksPool();
    ASSERT_EQ(CubesCollection::cubes().size(), 48u);
    for (const Ref<Cube>& cube : CubesCollection::cubes()) {
        cube->transform().SetParent(&block.transform());
        cube->gameObject().SetActive(true);
    }
    Window().discoveryTypeModifier = 0;  // the next selection pays a design

    UIManager::SetState(State::treasureChest);
    // Three seconds in, the reward is on display, so the design and its copy can be checked before
    // the end of the sequence removes the copy.
    Frames(3.0);
    auto& reward = static_cast<CollectableReward&>(*Window().collectableReward);
    ASSERT_TRUE(reward.design());
    ASSERT_TRUE(reward.displayCopy());
    // What the sequence moves is the copy's own transform. The copy carries no Cube component, so
    // it is a picture of the design and not one more cube.
    EXPECT_EQ(reward.model.Get(), &reward.displayCopy()->transform());
    EXPECT_EQ(reward.displayCopy()->GetComponent<Cube>(), nullptr);
    EXPECT_EQ(Compendium::GetCollectedQty(*reward.design()), 1);
    EXPECT_EQ(TreasureChestReward::lastReward.designKey, reward.design()->textureIndex());

    RunChest();
    EXPECT_FALSE(reward.displayCopy());  // the copy went with the reward
    // The same parent and active state as before the chest show that no cube was borrowed, not
    // even for a while and then put back changed.
    for (const Ref<Cube>& cube : CubesCollection::cubes()) {
        EXPECT_EQ(cube->transform().parent(), &block.transform());
        EXPECT_TRUE(cube->gameObject().activeSelf());
    }
}

}  // namespace

namespace {

// The state after the trigger is stated apart from the starting one, because a trigger may leave
// the state as it was.
struct AnimatorCase {
    const char* name;
    const char* start;  // state played first
    const char* trigger;
    const char* state;    // state after the trigger
    const char* warning;  // the one warning logged, or ""
};

class ChestAnimatorTest : public ::testing::TestWithParam<AnimatorCase> {};

TEST_P(ChestAnimatorTest, TriggersMoveOnlyBetweenTheTwoStates) {
    const AnimatorCase& c = GetParam();
    GameObject& chest = GameObject::Create("Chest");
    ChestAnimator& animator = chest.AddComponent<ChestAnimator>();
    animator.lid = &GameObject::Create("Lid", &chest.transform()).transform();
    animator.Play(c.start, 0, 0.999f);
    // Capturing starts after the first state is played, so only what the trigger itself logs is
    // compared.
    ScopedLogCapture log;
    animator.SetTrigger(c.trigger);
    // The state is checked before any frame runs, so the trigger must change it at once, even
    // though the lid still has to move there.
    EXPECT_EQ(animator.currentState(), c.state);
    const std::vector<std::string> expected =
        *c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{};
    // The whole list is compared, so a known trigger must stay silent and an unknown one must warn
    // exactly once.
    EXPECT_EQ(log->Messages(LogLevel::Warning), expected);
    // Sixty frames make one second, which gives the lid time to settle before its pose is checked.
    for (int i = 0; i < 60; ++i) {
        Engine::RunFrame(1.0 / 60);
    }
    EXPECT_FALSE(animator.IsInTransition());
    const Vector3 rest{1, 1, 1};
    const Vector3 pose =
        animator.currentState() == ChestAnimator::kOpenState ? ChestAnimator::kOpenPose : rest;
    // The closed pose is the unscaled lid. Checking the scale as well as the state name shows that
    // the lid really followed the state.
    EXPECT_NEAR(animator.lid->localScale().y, pose.y, 1e-3);
}

// Close on a closed chest is a known trigger with nowhere to go, so it changes nothing and logs
// nothing. Shake also changes nothing, but as an unknown name it is reported.
INSTANTIATE_TEST_SUITE_P(
    Table, ChestAnimatorTest,
    ::testing::Values(
        AnimatorCase{"OpenFromClosed", "Base Layer.close", "Open", "Base Layer.open", ""},
        AnimatorCase{"CloseFromOpen", "Base Layer.open", "Close", "Base Layer.close", ""},
        AnimatorCase{"CloseWhenClosed", "Base Layer.close", "Close", "Base Layer.close", ""},
        AnimatorCase{"UnknownTrigger", "Base Layer.close", "Shake", "Base Layer.close",
                     "ChestAnimator has no trigger Shake"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
