/*
 * Mirrors one achievement and changes the mirror after the play-games client answers. Each
 * operation checks its preconditions, answers the callback at once when they fail, and otherwise
 * sends a request. The answers to Increment, SetStepsAtLeast and Unlock update the steps and both
 * flags, and AnnounceUnlock then raises the unlock event if the record has just turned unlocked.
 * Requests keep the record alive through shared_from_this, so a shared_ptr must own the record
 * before one is sent.
 */
#include "services/GameAchievement.h"

#include <algorithm>
#include <chrono>

#include "platform/engine/Log.h"
#include "platform/playgames/PlayGames.h"
#include "platform/playgames/PlayGamesTypes.h"
#include "services/GPGAchievementManager.h"

namespace Brisko::GPG {

namespace {

playgames::PlayGamesClient* SignedInClient() {
    playgames::PlayGamesClient* client = playgames::PlayGames::Client();
    return client != nullptr && client->IsAuthenticated() ? client : nullptr;
}

/// Answers an optional call-back.
template <class Value>
void Tell(const std::function<void(Value)>& callback, Value value) {
    if (callback) {
        callback(value);
    }
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

std::shared_ptr<GameAchievement> GameAchievement::Blank() {
    return std::make_shared<GameAchievement>();
}

std::shared_ptr<GameAchievement> GameAchievement::FromRecord(
    const playgames::AchievementRecord& record) {
    auto achievement = Blank();
    achievement->isIncremental = record.incremental;
    achievement->currentSteps = record.currentSteps;
    achievement->totalSteps = record.totalSteps;
    achievement->id = record.id;
    achievement->description = record.description;
    achievement->title = record.title;
    achievement->points = record.points;
    // The service's state alone decides both flags, not the step count: Unlocked sets both, Hidden
    // sets neither, and any other state gives revealed but locked.
    achievement->isUnlocked = record.state == playgames::AchievementRecord::State::Unlocked;
    achievement->isRevealed = record.state != playgames::AchievementRecord::State::Hidden;
    return achievement;
}

UtcTime GameAchievement::LastModifiedTime() const {
    return UnixEpoch + std::chrono::milliseconds(_lastModifiedMs);
}

void GameAchievement::SetLastModifiedTime(UtcTime time) {
    // The cast cuts toward zero, so parts of a millisecond are lost: 1.9 ms after the epoch is
    // stored as 1.
    _lastModifiedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(time - UnixEpoch).count();
}

double GameAchievement::percentCompleted() const {
    // A standard achievement has no steps: without a positive total nothing is completed,
    // rather than a division by zero.
    if (totalSteps <= 0) {
        return 0;
    }
    // For example, 3 of 4 steps gives 0.75 and so 75. The counts become float before the division,
    // since 3 / 4 in whole numbers would be 0.
    return static_cast<double>(static_cast<float>(currentSteps) / static_cast<float>(totalSteps) *
                               100.0f);
}

void GameAchievement::AnnounceUnlock(bool wasUnlocked) {
    // Only the change from locked to unlocked is announced, so callers must read the old flag
    // before they write the new one.
    if (!wasUnlocked && isUnlocked) {
        GPGAchievementManager::AchievementUnlocked.Raise(*this);
    }
}

void GameAchievement::Increment(int32_t steps, std::function<void(int32_t)> callback) {
    playgames::PlayGamesClient* client = SignedInClient();
    if (client == nullptr) {
        Tell<int32_t>(callback, 0);
        return;
    }
    if (!isIncremental) {
        Log::Warning("DBug: Tried to increment a non-incremental achievement");
        Tell<int32_t>(callback, -1);
        return;
    }
    auto self = shared_from_this();
    client->IncrementAchievement(id, steps, [self, steps, callback](bool ok) {
        if (!ok) {
            Tell<int32_t>(callback, 0);
            return;
        }
        // Read when the answer arrives, not when the request was sent, so of two pending requests
        // that both complete the achievement only the first announces it.
        const bool wasUnlocked = self->isUnlocked;
        // Summed in 64 bits so that the addition can't overflow. With 8 of 10 steps, adding 5
        // gives raised 13, overrun 3 and a stored count of 10; adding 1 gives raised 9, overrun -1
        // and a stored 9.
        const int64_t raised = int64_t{self->currentSteps} + steps;
        const auto overrun = static_cast<int32_t>(
            std::clamp<int64_t>(raised - self->totalSteps, INT32_MIN, INT32_MAX));
        self->currentSteps = static_cast<int32_t>(std::min<int64_t>(raised, self->totalSteps));
        self->isRevealed = true;
        // With a total of 0 the percentage is 0, so such a record ends up locked here.
        self->isUnlocked = self->percentCompleted() >= 100;
        self->AnnounceUnlock(wasUnlocked);
        Tell<int32_t>(callback, overrun);
    });
}

void GameAchievement::SetStepsAtLeast(int32_t steps, std::function<void(bool)> callback) {
    if (!isIncremental) {
        Log::Warning("DBug: Tried to set steps for a non-incremental achievement");
        Tell(callback, false);
        return;
    }
    playgames::PlayGamesClient* client = playgames::PlayGames::Client();
    if (client == nullptr) {
        Tell(callback, false);
        return;
    }
    auto self = shared_from_this();
    client->SetAchievementStepsAtLeast(id, steps, [self, steps, callback](bool ok) {
        // With 4 of 10 steps, a confirmed request for 7 stores 7, one for 2 leaves 4, and one for
        // 15 stops at 10 and unlocks.
        if (ok) {
            const bool wasUnlocked = self->isUnlocked;
            self->isRevealed = true;
            // Steps only rise: a smaller "at least" leaves them where they are.
            self->currentSteps = std::max(self->currentSteps, std::min(steps, self->totalSteps));
            self->isUnlocked = self->percentCompleted() >= 100;
            self->AnnounceUnlock(wasUnlocked);
        }
        Tell(callback, ok);
    });
}

void GameAchievement::Unlock(std::function<void(bool)> callback) {
    playgames::PlayGamesClient* client = SignedInClient();
    // Signed out is tested before the unlocked flag, so it answers false even for an achievement
    // already unlocked here.
    if (client == nullptr) {
        Tell(callback, false);
        return;
    }
    if (isIncremental) {
        Log::Warning("DBug: Can't Unlock incremental achievement, use Increment method instead");
        Tell(callback, false);
        return;
    }
    if (isUnlocked) {
        Tell(callback, true);
        return;
    }
    auto self = shared_from_this();
    client->UnlockAchievement(id, [self, callback](bool ok) {
        if (ok) {
            const bool wasUnlocked = self->isUnlocked;
            self->isUnlocked = true;
            self->isRevealed = true;
            // The steps follow the flag so that percentCompleted gives 100 wherever the record has
            // a positive total.
            self->currentSteps = self->totalSteps;
            self->AnnounceUnlock(wasUnlocked);
        }
        Tell(callback, ok);
    });
}

void GameAchievement::Reveal(std::function<void(bool)> callback) {
    // Answered from the mirror before the client is looked up, so a revealed record needs no
    // service.
    if (isRevealed) {
        Tell(callback, true);
        return;
    }
    playgames::PlayGamesClient* client = playgames::PlayGames::Client();
    if (client == nullptr) {
        Tell(callback, false);
        return;
    }
    auto self = shared_from_this();
    client->RevealAchievement(id, [self, callback](bool ok) {
        if (ok) {
            self->isRevealed = true;
        }
        Tell(callback, ok);
    });
}

void GameAchievement::Reveal(const std::shared_ptr<GameAchievement>& achievement,
                             std::function<void(bool)> callback) {
    if (!achievement) {
        Tell(callback, false);
        return;
    }
    achievement->Reveal(std::move(callback));
}

bool GameAchievement::IsUnlocked(const GameAchievement* achievement) {
    return achievement != nullptr && achievement->isUnlocked;
}

bool GameAchievement::IsRevealed(const GameAchievement* achievement) {
    return achievement != nullptr && achievement->isRevealed;
}

std::string GameAchievement::ToString() const {
    return "[Achievement] id=" + id + ", name=" + title + ", desc=" + description +
           ", type=" + (isIncremental ? "INCREMENTAL" : "STANDARD") +
           ", revealed=" + TrueFalse(isRevealed) + ", unlocked=" + TrueFalse(isUnlocked) +
           ", steps=" + std::to_string(currentSteps) + "/" + std::to_string(totalSteps);
}

}  // namespace Brisko::GPG
