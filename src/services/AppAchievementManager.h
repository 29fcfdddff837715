#pragma once
// The game's achievement rules: scores, coins, fragments and the collection turned into the
// achievement series of the play-games service.

#include <cstddef>
#include <cstdint>
#include <string>

namespace Brisko::GPG {

/// Everything is class-wide. Each rule runs only while signed in; it captures its input and
/// waits (up to kMirrorWait seconds of game time, on the shared routine host) for the
/// achievement mirror before it applies its series.
///
/// A rule whose wait was cut short (its host stopped) or ran out before the mirror loaded is
/// kept and run again at the next sign-in or compendium start-up check, so no earned progress
/// is lost to a stopped routine or a slow service.
class AppAchievementManager {
public:
    /// Longest wait of a rule for the mirror, in seconds.
    static constexpr double kMirrorWait = 5.0;
    /// The points game posts its collection bonus only when achievements are in use.
    static constexpr bool useAchievements = true;

    /// Start-up: rules kept from a cut-short wait run again after each sign-in.
    static void Init();

    /// Both score ladders for one score (a points game's or the mini-game's).
    static void DoScoreAchievements(int64_t score);
    /// The gold collector series for coins just added.
    static void DoGoldAchievements(int32_t amountAdded);
    /// The asteroids collector series for fragments just added.
    static void DoFragmentsAchievements(int32_t amountAdded);
    /// The collection achievements: copies of one design, a whole family, the first design,
    /// the later compendium pages.
    static void DoArtifactAchievements();
    /// Once the collection has loaded: the collection achievements and the total on the
    /// collection leaderboard, when anything is collected.
    static void DoCompendiumStartAchievements(int64_t totalCollectedItems);

    /// The identifier of the total-collection leaderboard.
    static std::string GetTotalCollectionAmountLeaderboardID();
    /// The identifier of the best-collection-bonus leaderboard.
    static std::string GetBestCollectionBonusLeaderboardID();

    /// Rules waiting or kept for a re-run (tests and the driver).
    static size_t pendingRules();
};

}  // namespace Brisko::GPG
