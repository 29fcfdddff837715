/*
 * Exercises a wall clock that can be fixed at an instant, run on from an instant, or follow the
 * system. The override is shared state that outlives a test body, so the fixture resets all class
 * state after each test to keep one test's clock out of the next.
 */
#include "platform/os/WallClock.h"

#include <gtest/gtest.h>

#include "platform/engine/ClassState.h"
#include "platform/os/ScopedTimeZone.h"

namespace {

using std::chrono::hours;
using std::chrono::seconds;

class WallClockTest : public testing::Test {
protected:
    void TearDown() override { ClassState::ResetAll(); }
};

// 2024-06-15 08:00:00 UTC (`date -u -d '2024-06-15 08:00:00' +%s`).
const UtcTime kJuneMorning{seconds{1718438400}};

TEST_F(WallClockTest, FixedClockReadsExactlyTheInstantUntilAdvanced) {
    WallClock::SetFixed(kJuneMorning);
    EXPECT_TRUE(WallClock::IsOverridden());
    EXPECT_EQ(WallClock::UtcNow(), kJuneMorning);
    EXPECT_EQ(WallClock::UtcNow(), kJuneMorning);
    WallClock::Advance(TickDuration{25});
    EXPECT_EQ(WallClock::UtcNow(), kJuneMorning + TickDuration{25});
}

// The June offset of Berlin is 7200 s, so 1718438400 becomes 1718445600.
TEST_F(WallClockTest, LocalNowFollowsTheTimeZone) {
    ScopedTimeZone zone("Europe/Berlin");
    WallClock::SetFixed(kJuneMorning);
    // Summer time in Berlin: 10:00 local.
    EXPECT_EQ(WallClock::LocalNow().time_since_epoch(), seconds{1718445600});
}

TEST_F(WallClockTest, RunningOverrideStartsAtTheInstantAndOnlyMovesForward) {
    WallClock::SetOverride(kJuneMorning);
    const UtcTime first = WallClock::UtcNow();
    const UtcTime second = WallClock::UtcNow();
    EXPECT_GE(first, kJuneMorning);
    // The hour leaves room for a slow run, yet fails if the real date shows through.
    EXPECT_LT(first, kJuneMorning + hours{1});
    EXPECT_GE(second, first);
    WallClock::Advance(hours{2});
    EXPECT_GE(WallClock::UtcNow(), kJuneMorning + hours{2});
}

TEST_F(WallClockTest, ResettingClassStateReturnsToTheRealClock) {
    WallClock::SetFixed(UtcTime{seconds{0}});
    ClassState::ResetAll();
    EXPECT_FALSE(WallClock::IsOverridden());
    // The cast gives both readings the same tick unit. The hour of tolerance covers the time
    // between the two reads, while a clock still fixed at 0 would be off by decades.
    const auto real = std::chrono::time_point_cast<TickDuration>(std::chrono::system_clock::now());
    EXPECT_LT(std::chrono::abs(WallClock::UtcNow() - real), hours{1});
}

TEST_F(WallClockTest, AdvancingTheRealClockChangesNothing) {
    WallClock::Advance(hours{24 * 365});
    EXPECT_FALSE(WallClock::IsOverridden());
}

}  // namespace
