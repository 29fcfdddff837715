/*
 * Turns game events such as scores, gold and collected items into achievement requests, once the
 * local mirror of the player's achievements is ready. Each event becomes a pending rule through
 * Run; a routine waits for the mirror and Apply then runs, keeps or drops the rule. Kept rules
 * start waiting again through RunKeptRules, on sign-in or from DoCompendiumStartAchievements. The
 * pending list and the sign-in subscription live in one static RulesState.
 */
#include "services/AppAchievementManager.h"

#include <functional>
#include <utility>
#include <vector>

#include "collection/Compendium.h"
#include "core/CubesCollection.h"
#include "core/Family.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/Event.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "services/GPGAchievementManager.h"
#include "services/GPGManager.h"
#include "services/GPGSIds.h"
#include "services/GPGScoreManager.h"
#include "ui/CoroutineHost.h"

namespace Brisko::GPG {

namespace {

/// A rule that has been asked for and not yet applied.
struct PendingRule {
    // Rules are found by number, not by pointer, because adding and erasing move the list's
    // elements.
    uint64_t id = 0;
    /// The account that earned it: only that account gets it.
    std::string playerId;
    // Empty or finished for a kept rule; that is how RunKeptRules recognises one.
    RoutineHandle wait;
    std::function<void()> apply;
};

struct RulesState {
    EventToken signedIn;
    std::vector<PendingRule> pending;
    uint64_t lastId = 0;
};

// Created on first use, so it does not depend on the order in which static objects are
// initialised.
RulesState& Data() {
    static RulesState state;
    return state;
}

const ClassStateReset kReset{[] { Data() = RulesState{}; }};

// A reload under way counts as not ready, even though an earlier load has finished.
bool MirrorReady() {
    return GPGAchievementManager::achievementsLoaded() && !GPGAchievementManager::reloading();
}

// The pointer holds until the pending list next changes; look the rule up again after that.
PendingRule* Find(uint64_t id) {
    for (PendingRule& rule : Data().pending) {
        if (rule.id == id) {
            return &rule;
        }
    }
    return nullptr;
}

// Ends a wait in one of three ways: the rule runs and is removed, is dropped because it belongs to
// another account, or stays in the list without a running wait.
void Apply(uint64_t id) {
    PendingRule* rule = Find(id);
    // The rule has already been applied or dropped, so there is nothing left to do.
    if (rule == nullptr) {
        return;
    }
    if (!GPGManager::IsAuthenticated()) {
        // Signed out while waiting: the rule waits for the account's next sign-in.
        rule->wait = {};
        return;
    }
    if (GPGManager::PlayerId() != rule->playerId) {
        // Another account signed in: what the earlier one earned is not this one's.
        std::erase_if(Data().pending, [id](const PendingRule& r) { return r.id == id; });
        return;
    }
    if (!MirrorReady()) {
        // Blank records would only fail at the service and lose the event: keep it instead.
        Log::Warning(
            "DBug: An achievement rule waits for the next sign-in: the achievements "
            "have not loaded");
        rule->wait = {};
        return;
    }
    // Taken out and erased before the call. The action may lead to new rules that move the list,
    // and erasing first ensures that it cannot run twice. The rule pointer is invalid after the
    // erase.
    std::function<void()> apply = std::move(rule->apply);
    std::erase_if(Data().pending, [id](const PendingRule& r) { return r.id == id; });
    apply();
}

// Checks the mirror once a frame for up to kMirrorWait seconds. Apply is called on a timeout too;
// it tests the mirror again and keeps the rule if it is still not ready. With a ready mirror the
// loop never suspends.
Routine WaitForMirror(uint64_t id) {
    const double start = Time::timeAsDouble();
    while (!MirrorReady() &&
           Time::timeAsDouble() - start < AppAchievementManager::kMirrorWait - Time::kWaitEpsilon) {
        co_await NextFrame{};
    }
    Apply(id);
}

// Starts the wait and stores its handle. The rule is looked up after the start, since a pointer
// taken earlier could refer to an element that has been erased.
void StartWait(uint64_t id) {
    RoutineHandle handle = CoroutineHost::StartCR(WaitForMirror(id));
    // The routine may have applied the rule already, inside the start.
    if (PendingRule* rule = Find(id)) {
        if (rule->apply) {
            rule->wait = handle;
        }
    }
}

/// The common prologue: only while signed in, then wait for the mirror and apply once.
void Run(std::function<void()> apply) {
    // Events that arrive while signed out are discarded, not kept, as there is no account to
    // credit.
    if (!GPGManager::IsAuthenticated()) {
        return;
    }
    const uint64_t id = ++Data().lastId;
    // The rule joins the list before its wait starts, because the routine finds it by number. The
    // player is recorded now, so that Apply can notice a change of account.
    Data().pending.push_back({id, GPGManager::PlayerId(), {}, std::move(apply)});
    StartWait(id);
}

/// Rules whose wait is no longer running start waiting again.
void RunKeptRules() {
    if (!GPGManager::IsAuthenticated()) {
        return;
    }
    // The numbers are collected first: StartWait can apply a rule at once and erase it, which
    // would break a loop over the list itself.
    std::vector<uint64_t> kept;
    for (const PendingRule& rule : Data().pending) {
        if (!rule.wait.IsRunning()) {
            kept.push_back(rule.id);
        }
    }
    for (uint64_t id : kept) {
        StartWait(id);
    }
}

// The test is settled when the entry is built; the function handed on merely returns that stored
// answer.
UnlockAndShowInfo Threshold(const GPGSId& achievement, bool reached) {
    return {achievement.id(), [reached] { return reached; }};
}

// Checks one score against two separate ladders. A score of 250000 meets the first two steps of
// the upper list and all six of the lower. The bounds are written as one less than the round
// number, so exactly 100000 counts.
void ApplyScore(int64_t score) {
    GPGAchievementManager::UnlockAndShowSeries({
        Threshold(GPGSIds::achievement_good_score, score > 99999),
        Threshold(GPGSIds::achievement_great_score, score > 249999),
        Threshold(GPGSIds::achievement_excellent_score, score > 499999),
        Threshold(GPGSIds::achievement_superb_score, score > 749999),
        Threshold(GPGSIds::achievement_millionaire, score > 999999),
    });
    GPGAchievementManager::UnlockAndShowSeries({
        Threshold(GPGSIds::achievement_novice_space_defender, score > 9999),
        Threshold(GPGSIds::achievement_apprentice_space_defender, score > 19999),
        Threshold(GPGSIds::achievement_expert_space_defender, score > 29999),
        Threshold(GPGSIds::achievement_artisan_space_defender, score > 49999),
        Threshold(GPGSIds::achievement_master_space_defender, score > 99999),
        Threshold(GPGSIds::achievement_illustrious_space_defender, score > 249999),
    });
}

// A missing collection, a list that is too short or an empty entry all count as not unlocked. The
// index starts at 0, so 6 is the seventh family.
bool FamilyUnlockedAt(size_t index) {
    auto collection = CubesCollection::Instance();
    return collection && index < collection->families.size() && collection->families[index] &&
           collection->families[index]->unlocked();
}

// The item thresholds are 3, 5, 10, 20, 30 and 50: the first three are written with a greater-than
// sign, the rest with greater-or-equal. A count of 10 therefore meets three of them.
void ApplyArtifact(int maxSingleItem) {
    GPGAchievementManager::UnlockAndShowSeries({
        Threshold(GPGSIds::achievement_novice_astronomer, maxSingleItem > 2),
        Threshold(GPGSIds::achievement_apprentice_astronomer, maxSingleItem > 4),
        Threshold(GPGSIds::achievement_expert_astronomer, maxSingleItem > 9),
        Threshold(GPGSIds::achievement_artisan_astronomer, maxSingleItem >= 20),
        Threshold(GPGSIds::achievement_master_astronomer, maxSingleItem >= 30),
        Threshold(GPGSIds::achievement_illustrious_astronomer, maxSingleItem >= 50),
    });
    // At most one request: the first unlocked family held whole.
    for (const auto& family : CubesCollection::UnlockedFamilies()) {
        // The smallest quantity in the family decides, so one gem that is still lacking rules the
        // family out.
        if (family && Compendium::FamilyMinGemQty(*family) >= 1) {
            GPGAchievementManager::UnlockAchievement(GPGSIds::achievement_all_in_the_family);
            break;
        }
    }
    // The rule runs only once something has been collected.
    GPGAchievementManager::UnlockAchievement(GPGSIds::achievement_novice_astronaut);
    // Families are read when the rule is applied, so one unlocked during the wait counts as well.
    GPGAchievementManager::UnlockAndShowSeries({
        Threshold(GPGSIds::achievement_experienced_astronaut, FamilyUnlockedAt(6)),
        Threshold(GPGSIds::achievement_expert_astronaut, FamilyUnlockedAt(7)),
        Threshold(GPGSIds::achievement_artisan_astronaut, FamilyUnlockedAt(8)),
    });
}

// Builds the tier list in the order given, with divisor 1 for all but the last tier, which gets
// lastDivisor. Order matters: gold passes 10, and it lands on the illustrious tier because that is
// named last.
std::vector<IncrementAndShowInfo> Tiers(std::initializer_list<GPGSId> tiers, int32_t lastDivisor) {
    std::vector<IncrementAndShowInfo> list;
    for (const GPGSId& tier : tiers) {
        list.emplace_back(tier.id(), 1);
    }
    // Calling back() on an empty list would be undefined.
    if (!list.empty()) {
        list.back().incrementDivisor = lastDivisor;
    }
    return list;
}

}  // namespace

// Subscribes to sign-ins so that kept rules resume. The earlier subscription is removed first, so
// calling this again does not leave two handlers.
void AppAchievementManager::Init() {
    RulesState& d = Data();
    GPGManager::OnGPGAuthenticated.Unsubscribe(d.signedIn);
    d.signedIn = GPGManager::OnGPGAuthenticated.Subscribe([](bool signedIn) {
        if (signedIn) {
            RunKeptRules();
        }
    });
}

// The score is captured by value because the rule may run many frames later.
void AppAchievementManager::DoScoreAchievements(int64_t score) {
    Run([score] { ApplyScore(score); });
}

void AppAchievementManager::DoGoldAchievements(int32_t amountAdded) {
    Run([amountAdded] {
        GPGAchievementManager::IncrementAndShowSeries(
            amountAdded, Tiers({GPGSIds::achievement_novice_gold_collector,
                                GPGSIds::achievement_apprentice_gold_collector,
                                GPGSIds::achievement_expert_gold_collector,
                                GPGSIds::achievement_artisan_gold_collector,
                                GPGSIds::achievement_master_gold_collector,
                                GPGSIds::achievement_illustrious_gold_collector},
                               10));
    });
}

void AppAchievementManager::DoFragmentsAchievements(int32_t amountAdded) {
    Run([amountAdded] {
        GPGAchievementManager::IncrementAndShowSeries(
            amountAdded, Tiers({GPGSIds::achievement_novice_asteroids_collector,
                                GPGSIds::achievement_apprentice_asteroids_collector,
                                GPGSIds::achievement_expert_asteroids_collector,
                                GPGSIds::achievement_artisan_asteroids_collector,
                                GPGSIds::achievement_master_asteroids_collector,
                                GPGSIds::achievement_illustrious_asteroids_collector},
                               1));
    });
}

// Tests the sign-in here as well as in Run, so the collection is not searched for a rule that
// would be discarded.
void AppAchievementManager::DoArtifactAchievements() {
    if (!GPGManager::IsAuthenticated()) {
        return;
    }
    // The largest count is the one at the moment of the call; the family tests come later.
    const int maxSingleItem = Compendium::MaxSingleItemCollected();
    Run([maxSingleItem] { ApplyArtifact(maxSingleItem); });
}

void AppAchievementManager::DoCompendiumStartAchievements(int64_t totalCollectedItems) {
    // Comes before the test for an empty collection, because kept rules may concern scores or gold
    // and should resume regardless.
    RunKeptRules();
    if (totalCollectedItems <= 0) {
        return;
    }
    DoArtifactAchievements();
    // The leaderboard post does not go through Run: it needs a signed-in player but not the
    // achievement mirror, so it is sent at once.
    if (GPGManager::IsAuthenticated()) {
        const std::string board = GetTotalCollectionAmountLeaderboardID();
        if (!board.empty()) {
            GPGScoreManager::PostScore(board, totalCollectedItems);
        }
    }
}

std::string AppAchievementManager::GetTotalCollectionAmountLeaderboardID() {
    return GPGSIds::leaderboard_total_planets_collected.id();
}

std::string AppAchievementManager::GetBestCollectionBonusLeaderboardID() {
    return GPGSIds::leaderboard_best_planet_bonuses.id();
}

// Counts both the rules still waiting and those kept for a later sign-in.
size_t AppAchievementManager::pendingRules() {
    return Data().pending.size();
}

}  // namespace Brisko::GPG
