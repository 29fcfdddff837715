#include "services/WeeklyTopScoreManager.h"

#include "config/RemoteConfigManager.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/FrameDemand.h"
#include "platform/engine/Time.h"
#include "services/GPGManager.h"
#include "services/GPGScoreManager.h"
#include "ui/UIManager.h"

namespace Brisko::GPG {

namespace {

struct SchedulerState {
    std::vector<LeaderboardInfo> group;
    int32_t index = 0;
    int unchecked = 0;
    double nextScoreTime = 0;
    bool waiting = false;
    /// The number of the latest request.
    uint64_t issued = 0;
    /// Answers to this request and older ones are not announced any more.
    uint64_t dropUpTo = 0;
    DelayedCallHandle ticks;
};

SchedulerState& Data() {
    static SchedulerState state;
    return state;
}

const ClassStateReset kReset{[] { Data() = SchedulerState{}; }};

}  // namespace

void WeeklyTopScoreManager::Init() {
    SchedulerState& d = Data();
    DelayedCall::Cancel(d.ticks);
    d = SchedulerState{};
    DisplayAllScores();
    d.nextScoreTime = Time::timeAsDouble() + kFirstDelay;
    d.ticks = DelayedCall::Every(kTickInterval, Tick, nullptr, kTickInterval);
    // A tick acts only on the signed-in main menu once the next request is due: until then
    // the frame loop need not wake for it.
    DelayedCall::SetQuietUntil(d.ticks, [] {
        const SchedulerState& state = Data();
        if (state.group.empty() || UIManager::GetState() != UIManager::State::mainMenu ||
            !GPGManager::IsAuthenticated()) {
            return FrameDemand::kNever;
        }
        return state.nextScoreTime;
    });
}

void WeeklyTopScoreManager::DisplayAllScores() {
    SelectGroup(GPGScoreManager::AllboardInfosArray());
}

void WeeklyTopScoreManager::DisplayCubeScores() {
    SelectGroup(GPGScoreManager::CubeLeaderboardInfosArray());
}

void WeeklyTopScoreManager::DisplaySphereScores() {
    SelectGroup(GPGScoreManager::SphereLeaderboardInfosArray());
}

void WeeklyTopScoreManager::DisplayMiscScores() {
    SelectGroup(GPGScoreManager::MiscLeaderboardInfosArray());
}

void WeeklyTopScoreManager::SelectGroup(const std::vector<LeaderboardInfo>& group) {
    SchedulerState& d = Data();
    d.group = group;
    d.unchecked = static_cast<int>(group.size());
    // A request still out belongs to the group shown before: its answer is not shown, and it
    // does not hold up the first request of this group.
    d.dropUpTo = d.issued;
    d.waiting = false;
}

void WeeklyTopScoreManager::ForceUpdate() {
    if (!Data().waiting) {
        Data().nextScoreTime = Time::timeAsDouble();
    }
}

void WeeklyTopScoreManager::Tick() {
    const SchedulerState& d = Data();
    // An empty group asks for nothing (the panel keeps its waiting message).
    if (d.group.empty() || UIManager::GetState() != UIManager::State::mainMenu ||
        !GPGManager::IsAuthenticated() || Time::timeAsDouble() < d.nextScoreTime) {
        return;
    }
    RequestNext();
}

void WeeklyTopScoreManager::RequestNext() {
    SchedulerState& d = Data();
    const auto size = static_cast<int32_t>(d.group.size());
    const int32_t i = d.index >= 0 && d.index < size ? d.index : 0;
    // The index moves on with the request, so a lost answer is followed by the next board,
    // never the same one again.
    d.index = (i + 1) % size;
    d.waiting = true;
    d.nextScoreTime = Time::timeAsDouble() + kAnswerGuard;
    const uint64_t request = ++d.issued;
    const std::string id = d.group[static_cast<size_t>(i)].id;
    ScoreRequested.Raise();
    GPGScoreManager::GetTopWeeklyUser(
        id, kPictureTimeOut,
        [request, id](const std::optional<playgames::PlayerProfile>& profile,
                      const std::optional<playgames::LeaderboardEntry>& score) {
            Answered(request, id, profile, score);
        });
}

void WeeklyTopScoreManager::Answered(uint64_t request, const std::string& leaderboardID,
                                     const std::optional<playgames::PlayerProfile>& profile,
                                     const std::optional<playgames::LeaderboardEntry>& score) {
    SchedulerState& d = Data();
    if (request <= d.dropUpTo) {
        return;
    }
    const bool latest = request == d.issued;
    const bool found = profile.has_value() && score.has_value();
    if (found) {
        // Shown even when late, as long as nothing newer has been shown.
        d.dropUpTo = request;
        ScoreRetrieved.Raise(WeeklyTopScore{leaderboardID, profile, score->value, request});
    }
    if (!latest) {
        return;
    }
    if (found) {
        d.unchecked = static_cast<int>(d.group.size());
        d.nextScoreTime = Time::timeAsDouble() + updateFrequency();
    } else if (d.unchecked > 1) {
        --d.unchecked;
        ScoreRetrieved.Raise(WeeklyTopScore{std::nullopt, std::nullopt, std::nullopt, request});
        d.nextScoreTime = Time::timeAsDouble() + kEmptyBoardDelay;
    }
    // Otherwise a whole group's worth of empty boards in a row: the guard set by the request
    // spaces the next try.
    d.waiting = false;
}

float WeeklyTopScoreManager::updateFrequency() {
    return RemoteConfigManager::settings().WeeklyScoreUpdateFrequency;
}

const std::vector<LeaderboardInfo>& WeeklyTopScoreManager::leaderBoardInfos() {
    return Data().group;
}

int32_t WeeklyTopScoreManager::leaderBoardIndex() {
    return Data().index;
}

int WeeklyTopScoreManager::uncheckedLeaderboardsCount() {
    return Data().unchecked;
}

double WeeklyTopScoreManager::nextScoreTime() {
    return Data().nextScoreTime;
}

bool WeeklyTopScoreManager::waitingForScore() {
    return Data().waiting;
}

uint64_t WeeklyTopScoreManager::requestCount() {
    return Data().issued;
}

}  // namespace Brisko::GPG
