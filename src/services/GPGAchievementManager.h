#pragma once
// The class-wide door to the player's achievements: the mirror loaded after each sign-in, and
// the operations that unlock, reveal and advance achievements on the play-games service.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/playgames/PlayGamesTypes.h"
#include "services/GameAchievement.h"

namespace Brisko::GPG {

/// One tier of an increment series: its achievement and how many units make one step.
struct IncrementAndShowInfo {
    std::string achievementID;
    int32_t incrementDivisor = 1;

    IncrementAndShowInfo() = default;
    IncrementAndShowInfo(std::string id, int32_t divisor = 1)
        : achievementID(std::move(id)), incrementDivisor(divisor) {}
};

/// One tier of an unlock ladder: its achievement and whether its condition holds now.
struct UnlockAndShowInfo {
    std::string achievementID;
    std::function<bool()> IsUnlocked;
};

/// Names an achievement by its title or by its service identifier.
struct AchieventID {
    enum class IDType { title = 0, gpgID = 1 };
    IDType type = IDType::title;
    std::string identifier;

    static AchieventID TitleID(std::string title) { return {IDType::title, std::move(title)}; }
    static AchieventID GpgID(std::string gpgID) { return {IDType::gpgID, std::move(gpgID)}; }
};

/// Everything is class-wide. The mirror changes only on the service's confirmation.
///
/// Operations of one series run one after another: each starts once every answer of the one
/// before (its handlers included) has arrived, so two quick increments that both cross a tier
/// carry the overrun into the next tier once, not twice.
class GPGAchievementManager {
public:
    /// Raised when the service confirms that an achievement became unlocked.
    static inline Event<const GameAchievement&> AchievementUnlocked{ClassWideEvent{}};

    /// Start-up: clears the mirror's loaded flag and follows the sign-in state.
    static void Init();
    /// True once a load of the mirror has completed.
    static bool achievementsLoaded();
    /// True while a load asked for by the latest sign-in has not answered yet.
    static bool reloading();
    /// The last records loaded from the service.
    static const std::vector<playgames::AchievementRecord>& achievements();
    /// The mirror, by identifier.
    static const std::map<std::string, std::shared_ptr<GameAchievement>>& gameAchievementsByID();

    /// Opens the achievements screen.
    static void ShowAchievements();
    /// The mirror's record of `id`; a new blank record when signed out or unknown (after an
    /// error log). A blank record is never stored.
    static std::shared_ptr<GameAchievement> Get(const std::string& id);
    /// Unlocks `id` (revealing it when already unlocked but hidden). Signed out, nothing
    /// happens and `callBack` is not called.
    static void UnlockAchievement(const std::string& id, std::function<void(bool)> callBack = {});
    /// Adds `amountToAdd` to a series of tiers of one cumulative count: the lowest unfinished
    /// tier gets it (divided by its divisor), and an overrun past its total, with the total,
    /// goes to the next tier.
    static void IncrementAndShowSeries(int64_t amountToAdd,
                                       std::vector<IncrementAndShowInfo> incrementInfoList);
    /// Unlocks every tier of a ladder whose condition holds; each unlocked tier reveals the next.
    static void UnlockAndShowSeries(std::vector<UnlockAndShowInfo> unlockInfoList);

    /// Series operations started and not yet finished (tests).
    static size_t seriesInFlight();
};

}  // namespace Brisko::GPG
