#include "services/GPGAchievementManager.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <utility>

#include "platform/engine/ClassState.h"
#include "platform/engine/Log.h"
#include "platform/playgames/PlayGames.h"
#include "services/AchievementsWindow.h"
#include "services/GPGManager.h"

namespace Brisko::GPG {

namespace {

/// One series operation under way: it is finished once its walk is over and every answer it
/// asked for (handlers included) has arrived.
struct SeriesRun {
    std::string key;
    uint64_t generation = 0;
    int pending = 0;
    bool walking = true;
};

using SeriesOperation = std::function<void(const std::shared_ptr<SeriesRun>&)>;

struct SeriesQueue {
    bool running = false;
    std::deque<SeriesOperation> waiting;
};

struct ManagerState {
    EventToken signedIn;
    std::vector<playgames::AchievementRecord> achievements;
    std::map<std::string, std::shared_ptr<GameAchievement>> byId;
    bool loaded = false;
    bool reloading = false;
    uint64_t loadRequest = 0;
    /// Series by the identifier of their lowest tier.
    std::map<std::string, SeriesQueue> series;
    /// Bumped by every reset, so answers of an earlier run cannot reach this one's queues.
    uint64_t generation = 0;
};

ManagerState& Data() {
    static ManagerState state;
    return state;
}

// The sign-in event drops its subscribers on a class-wide reset, as this state is cleared.
const ClassStateReset kReset{[] {
    const uint64_t generation = Data().generation + 1;
    Data() = ManagerState{};
    Data().generation = generation;
}};

void StartNext(const std::string& key);

void FinishIfDone(const std::shared_ptr<SeriesRun>& run) {
    if (run->walking || run->pending > 0 || run->generation != Data().generation) {
        return;
    }
    run->pending = -1;  // finished once only
    StartNext(run->key);
}

void StartNext(const std::string& key) {
    auto found = Data().series.find(key);
    if (found == Data().series.end()) {
        return;
    }
    SeriesQueue& queue = found->second;
    if (queue.waiting.empty()) {
        Data().series.erase(found);
        return;
    }
    queue.running = true;
    SeriesOperation operation = std::move(queue.waiting.front());
    queue.waiting.pop_front();
    auto run = std::make_shared<SeriesRun>();
    run->key = key;
    run->generation = Data().generation;
    operation(run);
    run->walking = false;
    FinishIfDone(run);
}

void Enqueue(const std::string& key, SeriesOperation operation) {
    SeriesQueue& queue = Data().series[key];
    queue.waiting.push_back(std::move(operation));
    if (!queue.running) {
        StartNext(key);
    }
}

/// Wraps an answer of a series operation so the series knows when the operation is over.
template <class Value>
std::function<void(Value)> Tracked(const std::shared_ptr<SeriesRun>& run,
                                   std::function<void(Value)> handler = {}) {
    ++run->pending;
    return [run, handler = std::move(handler)](Value value) {
        if (handler) {
            handler(value);
        }
        --run->pending;
        FinishIfDone(run);
    };
}

int32_t DivisorOf(const IncrementAndShowInfo& info) {
    return info.incrementDivisor > 0 ? info.incrementDivisor : 1;
}

/// The handler of an increment of tier `index`: once that tier is complete, the next tier is
/// revealed and given the whole count so far (the tier's total plus the overrun, in the next
/// tier's units), and so on up the series, so an amount that crosses two tiers reaches the
/// third as well. What overshoots the last tier is dropped.
std::function<void(int32_t)> CarryOver(
    const std::shared_ptr<SeriesRun>& run,
    const std::shared_ptr<const std::vector<IncrementAndShowInfo>>& list, size_t index,
    const std::shared_ptr<GameAchievement>& tier) {
    return Tracked<int32_t>(run, [run, list, index, tier](int32_t overrun) {
        if (overrun < 0 || !tier->isUnlocked || index + 1 >= list->size()) {
            return;
        }
        auto next = GPGAchievementManager::Get((*list)[index + 1].achievementID);
        const int64_t units = (int64_t{tier->totalSteps} + overrun) * DivisorOf((*list)[index]);
        const auto steps = static_cast<int32_t>(
            std::min<int64_t>(units / DivisorOf((*list)[index + 1]), INT32_MAX));
        next->Reveal(Tracked<bool>(run, [run, list, index, next, steps](bool revealed) {
            if (revealed) {
                next->Increment(steps, CarryOver(run, list, index + 1, next));
            }
        }));
    });
}

void ApplyLoaded(uint64_t request, const std::vector<playgames::AchievementRecord>& records) {
    ManagerState& d = Data();
    if (request != d.loadRequest) {
        return;  // a later sign-in asked again
    }
    d.reloading = false;
    Log::Warning("Ach: Count of achievements loaded " + std::to_string(records.size()));
    if (records.empty()) {
        // A failed load answers nothing: the mirror stays as it was rather than emptied.
        return;
    }
    d.achievements = records;
    d.byId.clear();
    for (const playgames::AchievementRecord& record : records) {
        auto achievement = GameAchievement::FromRecord(record);
        Log::Warning("Ach: Add " + achievement->id + " to dictionary " + achievement->title);
        // A repeated identifier replaces the earlier record instead of failing the load.
        d.byId[achievement->id] = std::move(achievement);
    }
    Log::Warning("Ach: Game Achievements created " + std::to_string(d.byId.size()));
    d.loaded = true;
}

void OnAuthenticated(bool signedIn) {
    if (!signedIn) {
        return;
    }
    playgames::PlayGamesClient* client = playgames::PlayGames::Client();
    if (client == nullptr) {
        return;
    }
    ManagerState& d = Data();
    const uint64_t request = ++d.loadRequest;
    const uint64_t generation = d.generation;
    d.reloading = true;
    client->LoadAchievements(
        [request, generation](const std::vector<playgames::AchievementRecord>& records) {
            if (generation == Data().generation) {
                ApplyLoaded(request, records);
            }
        });
}

}  // namespace

void GPGAchievementManager::Init() {
    ManagerState& d = Data();
    GPGManager::OnGPGAuthenticated.Unsubscribe(d.signedIn);
    d.loaded = false;
    d.signedIn = GPGManager::OnGPGAuthenticated.Subscribe(OnAuthenticated);
}

bool GPGAchievementManager::achievementsLoaded() {
    return Data().loaded;
}

bool GPGAchievementManager::reloading() {
    return Data().reloading;
}

const std::vector<playgames::AchievementRecord>& GPGAchievementManager::achievements() {
    return Data().achievements;
}

const std::map<std::string, std::shared_ptr<GameAchievement>>&
GPGAchievementManager::gameAchievementsByID() {
    return Data().byId;
}

size_t GPGAchievementManager::seriesInFlight() {
    size_t count = 0;
    for (const auto& [key, queue] : Data().series) {
        count += queue.waiting.size() + (queue.running ? 1 : 0);
    }
    return count;
}

void GPGAchievementManager::ShowAchievements() {
    // A desktop has no platform overlay: the game draws the service's screen itself.
    if (GPGManager::IsAuthenticated() && AchievementsWindow::Instance) {
        AchievementsWindow::Instance->Show();
    }
}

std::shared_ptr<GameAchievement> GPGAchievementManager::Get(const std::string& id) {
    if (!GPGManager::IsAuthenticated()) {
        return GameAchievement::Blank();
    }
    auto found = Data().byId.find(id);
    if (found == Data().byId.end()) {
        Log::Error("DBug: Invalid GPG Ach ID: '" + id + "'");
        return GameAchievement::Blank();
    }
    return found->second;
}

void GPGAchievementManager::UnlockAchievement(const std::string& id,
                                              std::function<void(bool)> callBack) {
    if (!GPGManager::IsAuthenticated()) {
        return;
    }
    auto achievement = Get(id);
    if (achievement->isUnlocked) {
        if (!achievement->isRevealed) {
            achievement->Reveal({});
        }
        if (callBack) {
            callBack(true);
        }
        return;
    }
    achievement->Unlock(std::move(callBack));
}

void GPGAchievementManager::IncrementAndShowSeries(
    int64_t amountToAdd, std::vector<IncrementAndShowInfo> incrementInfoList) {
    if (incrementInfoList.empty()) {
        return;
    }
    const std::string key = incrementInfoList.front().achievementID;
    Enqueue(key, [amountToAdd,
                  list = std::make_shared<const std::vector<IncrementAndShowInfo>>(
                      std::move(incrementInfoList))](const std::shared_ptr<SeriesRun>& run) {
        for (size_t i = 0; i < list->size(); ++i) {
            auto a = Get((*list)[i].achievementID);
            std::shared_ptr<GameAchievement> n =
                i + 1 < list->size() ? Get((*list)[i + 1].achievementID) : nullptr;
            if (a->isUnlocked) {
                a->Reveal(Tracked<bool>(run));
                if (n) {
                    n->Reveal(Tracked<bool>(run));
                }
                continue;
            }
            const int32_t steps = static_cast<int32_t>(amountToAdd) / DivisorOf((*list)[i]);
            a->Increment(steps, CarryOver(run, list, i, a));
            // Only the lowest unfinished tier is incremented; what it cannot hold carries on.
            break;
        }
    });
}

void GPGAchievementManager::UnlockAndShowSeries(std::vector<UnlockAndShowInfo> unlockInfoList) {
    if (unlockInfoList.empty()) {
        return;
    }
    const std::string key = unlockInfoList.front().achievementID;
    Enqueue(key, [list = std::move(unlockInfoList)](const std::shared_ptr<SeriesRun>& run) {
        for (size_t i = 0; i < list.size(); ++i) {
            auto a = Get(list[i].achievementID);
            std::shared_ptr<GameAchievement> n =
                i + 1 < list.size() ? Get(list[i + 1].achievementID) : nullptr;
            if (a->isUnlocked) {
                a->Reveal(Tracked<bool>(run));
                if (n) {
                    n->Reveal(Tracked<bool>(run));
                }
                continue;
            }
            if (list[i].IsUnlocked && list[i].IsUnlocked()) {
                a->Unlock(Tracked<bool>(run, [run, n](bool unlocked) {
                    if (unlocked && n) {
                        n->Reveal(Tracked<bool>(run));
                    }
                }));
            }
        }
    });
}

}  // namespace Brisko::GPG
