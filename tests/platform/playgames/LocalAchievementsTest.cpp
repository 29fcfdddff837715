// The local service's achievement changes: what each change does to a stored achievement, the
// misuse and faults it refuses, and two devices advancing one achievement at once.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/playgames/PlayGamesTestSupport.h"
#include "platform/playgames/local/LocalPlayGames.h"
#include "platform/playgames/local/ServiceDatabase.h"

using namespace playgames;
using namespace playgames_test;

namespace {

using Kind = AchievementChange::Kind;
using State = AchievementRecord::State;

// Stored rows hold the state as a plain int, so the table needs the enum values in that form.
constexpr int kHidden = static_cast<int>(State::Hidden);
constexpr int kRevealed = static_cast<int>(State::Revealed);
constexpr int kUnlocked = static_cast<int>(State::Unlocked);

// before is the stored row as id, state and steps. The last two fields are the state and steps
// expected after the change.
struct ChangeCase {
    const char* name;
    bool incremental;
    ServiceDatabase::AchievementRow before;
    AchievementChange change;
    int state;
    int steps;
};

class ApplyAchievementChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ApplyAchievementChangeTest, GivesTheRowAfter) {
    const ChangeCase& c = GetParam();
    // Incremental achievements get a total of 10 steps, which is the limit that the cases below
    // count against, and plain ones get 0.
    PlayGamesProject::Achievement achievement{"a", "A", "", c.incremental, c.incremental ? 10 : 0,
                                              true};
    ServiceDatabase::AchievementRow after = ApplyAchievementChange(c.before, achievement, c.change);
    EXPECT_EQ(after.state, c.state);
    EXPECT_EQ(after.steps, c.steps);
}

// With a total of 10, 8 + 2 reaches it and unlocks, while 8 + 50 and a set to 12 are both cut to
// 10 and unlock too. No case moves a state or a step count backwards. In the damaged row, state 9
// ends as Unlocked and -4 steps plus 1 gives 1, so the steps are raised to 0 before the increment
// is added.
INSTANTIATE_TEST_SUITE_P(
    Changes, ApplyAchievementChangeTest,
    ::testing::Values(
        ChangeCase{
            "RevealShowsAHiddenOne", false, {"a", kHidden, 0}, {Kind::Reveal, 0}, kRevealed, 0},
        ChangeCase{"RevealLeavesAnUnlockedOne",
                   false,
                   {"a", kUnlocked, 0},
                   {Kind::Reveal, 0},
                   kUnlocked,
                   0},
        ChangeCase{
            "UnlockUnlocksAHiddenOne", false, {"a", kHidden, 0}, {Kind::Unlock, 0}, kUnlocked, 0},
        ChangeCase{"IncrementRevealsAndCounts",
                   true,
                   {"a", kHidden, 2},
                   {Kind::Increment, 3},
                   kRevealed,
                   5},
        ChangeCase{"IncrementByZeroOnlyReveals",
                   true,
                   {"a", kHidden, 2},
                   {Kind::Increment, 0},
                   kRevealed,
                   2},
        ChangeCase{"IncrementToTheTotalUnlocks",
                   true,
                   {"a", kRevealed, 8},
                   {Kind::Increment, 2},
                   kUnlocked,
                   10},
        ChangeCase{"IncrementStopsAtTheTotal",
                   true,
                   {"a", kRevealed, 8},
                   {Kind::Increment, 50},
                   kUnlocked,
                   10},
        ChangeCase{
            "SetStepsRaises", true, {"a", kRevealed, 2}, {Kind::SetStepsAtLeast, 6}, kRevealed, 6},
        ChangeCase{"SetStepsNeverLowers",
                   true,
                   {"a", kRevealed, 7},
                   {Kind::SetStepsAtLeast, 3},
                   kRevealed,
                   7},
        ChangeCase{"SetStepsToTheTotalUnlocks",
                   true,
                   {"a", kHidden, 0},
                   {Kind::SetStepsAtLeast, 12},
                   kUnlocked,
                   10},
        ChangeCase{
            "ADamagedRowIsBroughtInRange", true, {"a", 9, -4}, {Kind::Increment, 1}, kUnlocked, 1}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

class LocalAchievementsTest : public ::testing::Test {
protected:
    // Returns a device already signed in as Ada. Devices of one test share the service path but
    // have separate session files, which lets two of them act as two devices of one account.
    std::shared_ptr<LocalPlayGames> Device(const std::string& session,
                                           PlayGamesFaults faults = {}) {
        auto device = MakeDevice(_dir.Path() / "service", _dir.Path() / session, "Ada",
                                 SmallProject(), faults);
        // Stays empty if the callback never runs, so a missing answer fails the check below just
        // as a refusal does.
        std::optional<bool> in;
        device->Authenticate(false, [&](bool ok) { in = ok; });
        Settle(*device);
        EXPECT_EQ(in, true);
        return device;
    }
    // Sends one change and returns its answer, or an empty optional if none came. steps is ignored
    // for Reveal and Unlock.
    static std::optional<bool> Change(LocalPlayGames& device, Kind kind, const std::string& id,
                                      int steps = 0) {
        std::optional<bool> answer;
        // The callback writes to a local by reference, so the answer has to arrive during Settle,
        // before this method returns.
        auto done = [&](bool ok) { answer = ok; };
        switch (kind) {
            case Kind::Reveal:
                device.RevealAchievement(id, done);
                break;
            case Kind::Unlock:
                device.UnlockAchievement(id, done);
                break;
            case Kind::Increment:
                device.IncrementAchievement(id, steps, done);
                break;
            case Kind::SetStepsAtLeast:
                device.SetAchievementStepsAtLeast(id, steps, done);
                break;
        }
        // Holds for refusals too: a caller must not see its callback run before the request has
        // returned.
        EXPECT_FALSE(answer.has_value()) << "answered inside the call";
        Settle(device);
        return answer;
    }
    static AchievementRecord Record(LocalPlayGames& device, const std::string& id) {
        std::vector<AchievementRecord> records;
        // The list is copied out because it is searched only after the callback has ended.
        device.LoadAchievements([&](const std::vector<AchievementRecord>& r) { records = r; });
        Settle(device);
        for (const auto& record : records) {
            if (record.id == id) {
                return record;
            }
        }
        // This marks the test as failed without stopping it, so a default record is returned for
        // the caller's remaining checks.
        ADD_FAILURE() << "no record " << id;
        return {};
    }

    // Devices are held by the test bodies, so they are released before this folder object is
    // destroyed.
    prefs_test::TempDir _dir;
};

TEST_F(LocalAchievementsTest, ChangesAreKeptPerAccountAndReadBack) {
    auto device = Device("a.json");
    EXPECT_EQ(Change(*device, Kind::Increment, "ach_steps", 4), true);
    EXPECT_EQ(Change(*device, Kind::Unlock, "ach_plain"), true);
    AchievementRecord steps = Record(*device, "ach_steps");
    EXPECT_EQ(steps.state, State::Revealed);
    EXPECT_EQ(steps.currentSteps, 4);
    EXPECT_EQ(Record(*device, "ach_plain").state, State::Unlocked);
    // A second device of the same account sees it.
    auto other = Device("b.json");
    // The second device has its own session file, so the 4 steps can reach it only through the
    // shared service.
    EXPECT_EQ(Record(*other, "ach_steps").currentSteps, 4);
}

TEST_F(LocalAchievementsTest, MisuseUnknownIdentifiersAndFaultsAreRefused) {
    auto device = Device("a.json");
    // ach_plain has no steps to count, so both step changes are refused on it.
    EXPECT_EQ(Change(*device, Kind::Increment, "ach_plain", 1), false);
    EXPECT_EQ(Change(*device, Kind::SetStepsAtLeast, "ach_plain", 1), false);
    // A negative count is refused even on an achievement that does count steps.
    EXPECT_EQ(Change(*device, Kind::Increment, "ach_steps", -1), false);
    EXPECT_EQ(Change(*device, Kind::Unlock, ""), false);
    PlayGamesFaults faults;
    faults.achievements = FaultMode::Fail;
    device->SetFaults(faults);
    EXPECT_EQ(Change(*device, Kind::Increment, "ach_steps", 3), false);
    EXPECT_EQ(Change(*device, Kind::Reveal, "ach_steps"), false);
    // Faults are lifted before reading back. The record must still be Hidden with 0 steps,
    // although an increment by 3 and a reveal were tried, which shows that a refused change leaves
    // nothing behind.
    device->SetFaults({});
    AchievementRecord record = Record(*device, "ach_steps");
    EXPECT_EQ(record.state, State::Hidden);
    EXPECT_EQ(record.currentSteps, 0);
    // Comes last because the checks above need a signed-in device.
    device->SignOut();
    EXPECT_EQ(Change(*device, Kind::Unlock, "ach_plain"), false);
}

TEST_F(LocalAchievementsTest, AFailingLoadAnswersNothing) {
    PlayGamesFaults faults;
    // This fault affects only loading, so signing in through Device still succeeds.
    faults.loadAchievements = FaultMode::Fail;
    auto device = Device("a.json", faults);
    std::optional<size_t> count;
    device->LoadAchievements([&](const std::vector<AchievementRecord>& r) { count = r.size(); });
    Settle(*device);
    // The callback does run, with an empty list. A count of 0 shows that, where a callback that
    // never came would leave it unset.
    EXPECT_EQ(count, 0u);
}

TEST_F(LocalAchievementsTest, TwoDevicesIncrementingAtOnceBothCount) {
    auto a = Device("a.json");
    auto b = Device("b.json");
    // All six callbacks hold a reference to this counter, so both devices must settle before it
    // goes out of scope.
    int answered = 0;
    // Both devices queue their changes before either settles, so the requests are pending
    // together. Each increment must add to the shared stored count: 3 + 3 gives 6, while a device
    // that wrote back its own older count would lose some of the other's steps.
    for (int i = 0; i < 3; ++i) {
        a->IncrementAchievement("ach_steps", 1, [&](bool ok) { answered += ok ? 1 : 0; });
        b->IncrementAchievement("ach_steps", 1, [&](bool ok) { answered += ok ? 1 : 0; });
    }
    Settle(*a);
    Settle(*b);
    EXPECT_EQ(answered, 6);
    EXPECT_EQ(Record(*a, "ach_steps").currentSteps, 6);
}

}  // namespace
