// One-off preparations run at a quiet moment: once each, dropped with their owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/QuietWork.h"

namespace {

TEST(QuietWorkTest, EachPreparationRunsOnceAndWhatItQueuesWaitsForTheNextMoment) {
    std::vector<std::string> ran;
    // The return value tells whether anything ran, so an empty queue gives false.
    EXPECT_FALSE(QuietWork::RunPending());
    QuietWork::Add([&] {
        ran.push_back("pool");
        // Added while the queue is being run. It stays out of the current round, so work that
        // queues more work cannot prolong one quiet moment without end.
        QuietWork::Add([&] { ran.push_back("queued by the pool"); });
    });
    QuietWork::Add([&] { ran.push_back("program"); });
    EXPECT_TRUE(QuietWork::RunPending());
    EXPECT_EQ(ran, (std::vector<std::string>{"pool", "program"}));
    // Only the newly queued entry is left; the two that ran have been removed.
    EXPECT_EQ(QuietWork::PendingCount(), 1);
    EXPECT_TRUE(QuietWork::RunPending());
    EXPECT_FALSE(QuietWork::RunPending());
    EXPECT_EQ(ran, (std::vector<std::string>{"pool", "program", "queued by the pool"}));
}

TEST(QuietWorkTest, APreparationWhoseOwnerIsGoneIsDropped) {
    GameObject& owner = GameObject::Create("Owner");
    GameObject& kept = GameObject::Create("Kept");
    int ownerRuns = 0;
    int keptRuns = 0;
    QuietWork::Add([&] { ++ownerRuns; }, &owner);
    QuietWork::Add([&] { ++keptRuns; }, &kept);
    Destroy(owner);
    // Destruction takes effect when the frame ends, so the owner still exists until then. The
    // frame itself runs no quiet work: the kept entry is still waiting for RunPending.
    Engine::RunFrame(1.0 / 60);
    EXPECT_TRUE(QuietWork::RunPending());
    EXPECT_EQ(ownerRuns, 0);
    EXPECT_EQ(keptRuns, 1);
    // The entry of the destroyed owner has left the queue as well, without having run.
    EXPECT_EQ(QuietWork::PendingCount(), 0);
}

}  // namespace
