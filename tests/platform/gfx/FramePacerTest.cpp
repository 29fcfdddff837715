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

INSTANTIATE_TEST_SUITE_P(Schedule, FramePacerDueTest,
                         testing::Values(DueCase{"Early", 100, 105, 120},
                                         DueCase{"JustInTime", 100, 119, 120},
                                         DueCase{"SlightlyLateKeepsTheBeat", 100, 130, 120},
                                         DueCase{"AWholeFrameLateRestarts", 100, 141, 141},
                                         DueCase{"LongStallRestarts", 100, 1000, 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FramePacerTest, ARateOfZeroMeansNoLimit) {
    FramePacer pacer(0);
    EXPECT_EQ(pacer.rate(), 0);
    EXPECT_EQ(pacer.Wait(), 0);  // the first call only starts the clock
}

}  // namespace
