// Multicast events and delayed calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/DelayedCall.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {

// Advances the engine by one step of a sixtieth of a second, the unit in which the delays below
// are counted.
void Frame() {
    Engine::RunFrame(1.0 / 60);
}

TEST(EventTest, RaisesInSubscriptionOrderAndSurvivesSelfRemoval) {
    Event<int> event;
    std::vector<std::string> seen;
    EventToken first;
    // The handler captures the token by reference because Subscribe returns it only after the
    // lambda has been made; a copy would still be empty.
    first = event.Subscribe([&](int v) {
        seen.push_back("first " + std::to_string(v));
        event.Unsubscribe(first);
    });
    event.Subscribe([&](int v) { seen.push_back("second " + std::to_string(v)); });
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "second 1", "second 2"}));
    // Unsubscribing also clears the token that was passed in, so it tests as false afterwards.
    EXPECT_FALSE(first);
}

TEST(EventTest, RemovingALaterSubscriberDuringARaiseSkipsIt) {
    Event<> event;
    std::vector<std::string> seen;
    EventToken second;
    event.Subscribe([&] {
        seen.push_back("first");
        // The second subscriber is still ahead in the same raise when it is removed, and the raise
        // must notice that rather than work from a list fixed at the start.
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&] { seen.push_back("second"); });
    event.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
}

TEST(EventTest, SubscribersAddedDuringARaiseWaitForTheNextOne) {
    Event<> event;
    int added = 0;
    // Each raise adds one more inner subscriber. The second raise runs the one added by the first
    // and adds another that stays silent, so the count is 1 and not 2.
    event.Subscribe([&] { event.Subscribe([&] { ++added; }); });
    event.Raise();
    EXPECT_EQ(added, 0);
    event.Raise();
    EXPECT_EQ(added, 1);
}

TEST(EventTest, ScopedSubscriptionLeavesWithItsOwner) {
    Event<int> event;
    int total = 0;
    {
        // The subscription ends with this block: the raise of 2 is counted and the later raise of
        // 5 is not.
        EventSubscription<int> subscription(event, [&](int v) { total += v; });
        event.Raise(2);
    }
    event.Raise(5);
    EXPECT_EQ(total, 2);
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(EventTest, ClassWideEventsAreClearedByTheReset) {
    // The tag marks the event as one that Engine::ResetAll empties. Being static, the event
    // outlives the test, and so would its subscribers without the reset.
    static Event<> classWide{ClassWideEvent{}};
    classWide.Subscribe([] {});
    EXPECT_TRUE(classWide.HasSubscribers());
    Engine::ResetAll();
    EXPECT_FALSE(classWide.HasSubscribers());
}

struct DelayCase {
    const char* name;
    // Takes the call to schedule and returns its handle, so one test body can drive After,
    // SkipFrames and Every.
    std::function<DelayedCallHandle(std::function<void()>)> schedule;
    std::vector<int64_t> expectedFrames;  // frames (of 1/60 s) the call ran in, scheduled at 1
};

class DelayedCallTest : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayedCallTest, RunsOnTheExpectedFrames) {
    Frame();  // frame 1
    std::vector<int64_t> ran;
    GetParam().schedule([&] { ran.push_back(Time::frameCount()); });
    // Runs frames 2 to 41. A quarter-second repeat would next be due in frame 46, so its list ends
    // at 31.
    for (int i = 0; i < 40; ++i) {
        Frame();
    }
    EXPECT_EQ(ran, GetParam().expectedFrames);
}

// Half a second is 30 frames, so a call scheduled in frame 1 runs in frame 31. A delay of zero
// still waits for frame 2. With a first delay of zero, the repeats stay at 16 and 31 rather than
// moving to 17 and 32, so the late first run does not shift the rhythm.
INSTANTIATE_TEST_SUITE_P(
    Delays, DelayedCallTest,
    ::testing::Values(
        DelayCase{"AfterHalfASecond", [](auto f) { return DelayedCall::After(0.5, f); }, {31}},
        DelayCase{"AfterNothing", [](auto f) { return DelayedCall::After(0, f); }, {2}},
        DelayCase{"SkipOneFrame", [](auto f) { return DelayedCall::SkipFrames(1, f); }, {2}},
        DelayCase{"SkipTwoFrames", [](auto f) { return DelayedCall::SkipFrames(2, f); }, {3}},
        DelayCase{
            "EveryQuarterSecond", [](auto f) { return DelayedCall::Every(0.25, f); }, {16, 31}},
        DelayCase{"EveryWithFirstAtOnce",
                  [](auto f) { return DelayedCall::Every(0.25, f, nullptr, 0); },
                  {2, 16, 31}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DelayedCallOwnerTest, ADestroyedOwnerDropsItsCalls) {
    GameObject& owner = GameObject::Create("owner");
    int ran = 0;
    // Due after six frames, so the twenty frames below would show it if it still ran.
    DelayedCall::After(
        0.1, [&] { ++ran; }, &owner);
    Destroy(owner);
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_EQ(ran, 0);
    // The call has to leave the queue, not just stay silent.
    EXPECT_EQ(DelayedCall::PendingCount(), 0);
}

TEST(DelayedCallOwnerTest, CancelStopsARepeatingCallFromInside) {
    int ran = 0;
    DelayedCallHandle handle;
    // The period is one frame, so without the cancel the call would go on past the third run. The
    // handle is captured by reference because it is assigned only once Every returns.
    handle = DelayedCall::Every(1.0 / 60, [&] {
        if (++ran == 3) {
            DelayedCall::Cancel(handle);
        }
    });
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_EQ(ran, 3);
    EXPECT_FALSE(DelayedCall::IsPending(handle));
}

}  // namespace
