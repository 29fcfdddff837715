#pragma once
// One achievement of the player as the game mirrors it, and the operations that change it on
// the play-games service.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/os/TimeTypes.h"

class Texture;

namespace playgames {
struct AchievementRecord;
}

namespace Brisko::GPG {

/// A record of the mirror. The record changes only when the service confirms an operation;
/// records are shared (`std::shared_ptr`) so an answer can reach the record that asked.
class GameAchievement final : public std::enable_shared_from_this<GameAchievement> {
public:
    /// The instant the last modified time counts from (Unix milliseconds 0).
    static constexpr UtcTime UnixEpoch{};

    std::string id;
    std::string title;
    std::string description;
    bool isIncremental = false;
    int32_t currentSteps = 0;
    int32_t totalSteps = 0;
    bool isUnlocked = false;
    bool isRevealed = false;
    uint64_t points = 0;

    /// A blank record (signed out, or an identifier the mirror lacks).
    static std::shared_ptr<GameAchievement> Blank();
    /// The record built from the service's: unlocked at 100 %, revealed unless hidden; the
    /// last modified time is left at 0.
    static std::shared_ptr<GameAchievement> FromRecord(const playgames::AchievementRecord& record);

    /// The last modified time as an instant.
    UtcTime LastModifiedTime() const;
    void SetLastModifiedTime(UtcTime time);
    /// Milliseconds since UnixEpoch, as stored.
    int64_t lastModifiedMs() const { return _lastModifiedMs; }
    /// Current over total steps in per cent (single precision); 0 without a positive total.
    double percentCompleted() const;
    /// The achievement's picture; null when the service gave none.
    const std::shared_ptr<Texture>& image() const { return _image; }

    /// Adds steps to an incremental achievement; `callback` gets the overrun beyond the total
    /// (negative while short of it), 0 on a failure or signed out, -1 for a standard one.
    void Increment(int32_t steps, std::function<void(int32_t)> callback);
    /// Raises an incremental achievement's steps to at least `steps`.
    void SetStepsAtLeast(int32_t steps, std::function<void(bool)> callback);
    /// Unlocks a standard achievement (true at once when it already is).
    void Unlock(std::function<void(bool)> callback);
    /// Makes the achievement visible (true at once when it already is).
    void Reveal(std::function<void(bool)> callback);
    /// Reveals `achievement`; none answers false.
    static void Reveal(const std::shared_ptr<GameAchievement>& achievement,
                       std::function<void(bool)> callback);
    /// False for none.
    static bool IsUnlocked(const GameAchievement* achievement);
    static bool IsRevealed(const GameAchievement* achievement);

    /// "[Achievement] id=..., name=..., desc=..., type=..., revealed=..., unlocked=...,
    /// steps=current/total".
    std::string ToString() const;

private:
    /// Tells the manager an achievement became unlocked, for the unlock toast.
    void AnnounceUnlock(bool wasUnlocked);

    std::shared_ptr<Texture> _image;
    int64_t _lastModifiedMs = 0;
};

}  // namespace Brisko::GPG
