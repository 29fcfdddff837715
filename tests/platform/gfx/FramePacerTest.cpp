/*
 * Checks the timing arithmetic of the frame pacer. The static functions take their time points as
 * arguments, so the tests pass made-up moments, counted from a zero time point, and never have to
 * sleep. Only the last test uses a pacer object, with a rate of zero so that waiting returns at
 * once.
 */
#include "platform/gfx/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

struct DueCase {
    const char* name;
    int lastDueMs;
    int nowMs;
    int expectedMs;
};

class FramePacerDueTest : public testing::TestWithParam<DueCase> {};

// A 20 ms period.
TEST_P(FramePacerDueTest, KeepsTheScheduleUnlessAFrameIsMissed) {
    const DueCase& c = GetParam();
    Clock::time_point zero{};
    Clock::time_point due = FramePacer::NextDue(zero + milliseconds(c.lastDueMs),
                                                zero + milliseconds(c.nowMs), milliseconds(20));
    EXPECT_EQ(due, zero + milliseconds(c.expectedMs));
}

// The next due time is the last one plus 20 ms, here 120. At 130 the frame is 10 ms late, less
// than a period, so 120 stands and the following frames can catch up. At 141 it is 21 ms late,
// more than a period, so the schedule restarts from now instead of rushing through the missed
// frames.
INSTANTIATE_TEST_SUITE_P(Schedule, FramePacerDueTest,
                         testing::Values(DueCase{"Early", 100, 105, 120},
                                         DueCase{"JustInTime", 100, 119, 120},
                                         DueCase{"SlightlyLateKeepsTheBeat", 100, 130, 120},
                                         DueCase{"AWholeFrameLateRestarts", 100, 141, 141},
                                         DueCase{"LongStallRestarts", 100, 1000, 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FramePacerTest, WholeFramesAddUpToAtLeastTheirSeconds) {
    // A quarter of a second is 15 frames at 60 Hz: the 15th frame must find it over.
    for (double rate : {30.0, 60.0, 75.0, 144.0}) {
        // The cast drops part frames: 75 / 4 = 18.75 becomes 18, so the sum is held against 18 /
        // 75 = 0.24 s. A period cut down to whole clock ticks could fall just short here.
        const auto quarter = FramePacer::PeriodOf(rate) * static_cast<int>(rate / 4);
        EXPECT_GE(std::chrono::duration<double>(quarter).count(), static_cast<int>(rate / 4) / rate)
            << rate;
    }
    // A rate of zero has no finite period; it gives a zero duration rather than a division by
    // zero.
    EXPECT_EQ(FramePacer::PeriodOf(0), Clock::duration::zero());
}

TEST(FramePacerTest, AFrameThatWaitsCountsFromItsDueTimeALateOneFromNow) {
    Clock::time_point zero{};
    EXPECT_EQ(FramePacer::FrameMoment(zero + milliseconds(120), zero + milliseconds(105)),
              zero + milliseconds(120));
    EXPECT_EQ(FramePacer::FrameMoment(zero + milliseconds(120), zero + milliseconds(130)),
              zero + milliseconds(130));
}

TEST(FramePacerTest, ARateOfZeroMeansNoLimit) {
    FramePacer pacer(0);
    EXPECT_EQ(pacer.rate(), 0);
    EXPECT_EQ(pacer.Wait(), 0);  // the first call only starts the clock
}

}  // namespace
