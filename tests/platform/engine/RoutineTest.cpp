// Routines: waits, nesting, stopping with the host, and frame-exact timing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RoutineFramePool.h"
#include "platform/engine/Time.h"

namespace {

// Log of events shared by all the routines below, in the order they happen. The fixture clears it
// before each test, so a test can compare the whole list.
std::vector<std::string> steps;

// A fixed step of 1/60 s makes the frame numbers in the expected steps exact.
void Frame() {
    Engine::RunFrame(1.0 / 60);
}
void Frames(int n) {
    for (int i = 0; i < n; ++i) {
        Frame();
    }
}

class Host : public Component {};

/// Holds a string until the routine frame is destroyed, to show the sanitizers a freed frame.
struct Marker {
    std::string name;
    ~Marker() { steps.push_back(name + " freed"); }
};

Routine Seconds(double seconds) {
    steps.push_back("start@" + std::to_string(Time::frameCount()));
    co_await WaitSeconds{seconds};
    steps.push_back("end@" + std::to_string(Time::frameCount()));
}

// The marker lives in the coroutine's frame, so its "freed" entry comes after "two@", when the
// finished routine is destroyed.
Routine Frames2() {
    Marker marker{"frames"};
    co_await NextFrame{};
    steps.push_back("one@" + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    steps.push_back("two@" + std::to_string(Time::frameCount()));
}

Routine Child() {
    steps.push_back("child start");
    co_await NextFrame{};
    steps.push_back("child end@" + std::to_string(Time::frameCount()));
}

Routine Parent() {
    steps.push_back("parent start");
    co_await Child();
    steps.push_back("parent after child@" + std::to_string(Time::frameCount()));
}

// Never ends by itself, so "forever freed" can only appear once something outside has stopped the
// routine.
Routine Forever() {
    Marker marker{"forever"};
    for (;;) {
        co_await NextFrame{};
        steps.push_back("tick");
    }
}

// Waits first, so the exception comes up while a frame is being run and not inside StartCoroutine.
Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

// Only the pointer is captured, so the flag must outlive the routine.
Routine Waits(bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    steps.push_back("flag@" + std::to_string(Time::frameCount()));
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        steps.clear();
        host = &GameObject::Create("host").AddComponent<Host>();
        // Brings the frame count to 1, so a routine started in a test body starts in frame 1 and
        // its first resume is in frame 2. The literal frame numbers below depend on this.
        Frame();  // frame 1
    }
    Host* host = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWait) {
    host->StartCoroutine(Frames2());
    EXPECT_EQ(steps, std::vector<std::string>{});
    Frame();
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"one@2", "two@3", "frames freed"}));
}

// The end frame is 1 plus the number of whole frames needed, and at least 2. For 0.25 s that is
// 0.25 * 60 = 15 frames, so frame 16.
struct SecondsCase {
    double seconds;
    int endFrame;  // started in frame 1, frames of 1/60 s
};

class WaitSecondsTest : public RoutineTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(WaitSecondsTest, EndsOnTheFirstFrameAtOrPastTheTime) {
    host->StartCoroutine(Seconds(GetParam().seconds));
    // More than the longest case needs, which ends in frame 61. The surplus also shows that a
    // routine does not finish twice.
    Frames(100);
    EXPECT_EQ(steps,
              (std::vector<std::string>{"start@1", "end@" + std::to_string(GetParam().endFrame)}));
}

INSTANTIATE_TEST_SUITE_P(Waits, WaitSecondsTest,
                         ::testing::Values(SecondsCase{0, 2},         // never the same frame
                                           SecondsCase{1.0 / 60, 2},  // exactly one frame
                                           SecondsCase{0.25, 16},     // 15 frames of 1/60
                                           SecondsCase{0.5, 31},      // no lost frame to rounding
                                           SecondsCase{1.0, 61}));

TEST_F(RoutineTest, WaitSecondsFollowsTheTimeScale) {
    // At half speed each frame adds 1/120 s of scaled time, so 0.25 s takes 30 frames and ends in
    // frame 31 instead of 16.
    Time::SetTimeScale(0.5f);
    host->StartCoroutine(Seconds(0.25));
    Frames(40);
    EXPECT_EQ(steps, (std::vector<std::string>{"start@1", "end@31"}));
}

TEST_F(RoutineTest, NestedRoutineFinishesBeforeItsParentContinuesInTheSameFrame) {
    host->StartCoroutine(Parent());
    // Starting the parent runs straight through into the child, up to the child's first wait,
    // before StartCoroutine returns.
    EXPECT_EQ(steps, (std::vector<std::string>{"parent start", "child start"}));
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"parent start", "child start", "child end@2",
                                               "parent after child@2"}));
}

TEST_F(RoutineTest, StopsWhenTheHostIsDeactivatedAndFreesItsFrame) {
    RoutineHandle handle = host->StartCoroutine(Forever());
    Frames(2);
    EXPECT_TRUE(handle.IsRunning());
    host->gameObject().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    // No frame has run since SetActive(false), so the routine's frame was destroyed within that
    // call and not at some later update.
    EXPECT_EQ(steps, (std::vector<std::string>{"tick", "tick", "forever freed"}));
    host->gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(steps.size(), 3u);  // a deactivated host does not resume its routines
}

TEST_F(RoutineTest, StopsWhenTheHostIsDestroyed) {
    RoutineHandle handle = host->StartCoroutine(Forever());
    Destroy(host->gameObject());
    Frame();
    EXPECT_FALSE(handle.IsRunning());
    // Only the last entry is checked, which leaves open whether the routine ticks once more in the
    // frame that destroys its host.
    EXPECT_EQ(steps.back(), "forever freed");
}

TEST_F(RoutineTest, StopCoroutineAndStopAll) {
    RoutineHandle a = host->StartCoroutine(Forever());
    RoutineHandle b = host->StartCoroutine(Frames2());
    host->StopCoroutine(a);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    host->StopAllCoroutines();
    EXPECT_FALSE(b.IsRunning());
    host->StopCoroutine(a);  // stopping twice is harmless
    Frame();
    // No frame ran before the stops, so there is no "tick" or "one@" entry. Both markers were
    // freed by the stop calls, in the order of those calls.
    EXPECT_EQ(steps, (std::vector<std::string>{"forever freed", "frames freed"}));
}

TEST_F(RoutineTest, CannotStartOnAnInactiveHost) {
    ScopedLogCapture log;
    host->gameObject().SetActive(false);
    RoutineHandle handle = host->StartCoroutine(Forever());
    // A refused start still returns a handle that can be queried, and it logs one error.
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(log->Messages(LogLevel::Error).size(), 1u);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    ScopedLogCapture log;
    // The throwing routine is started first and the endless one second, to show that the failure
    // does not cut off routines started after it.
    RoutineHandle bad = host->StartCoroutine(Throws());
    RoutineHandle good = host->StartCoroutine(Forever());
    Frame();
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(good.IsRunning());
    EXPECT_TRUE(log->Contains("Routine stopped by an exception: boom"));
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
    // The condition holds from the start, yet the routine must not go on until frame 2: the first
    // check is never made in the starting frame.
    bool flag = true;
    host->StartCoroutine(Waits(&flag));
    EXPECT_TRUE(steps.empty());
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"flag@2"}));
}

TEST_F(RoutineTest, WaitingForAnotherStartedRoutine) {
    struct Local {
        // The handle is taken by value, so the coroutine's frame holds its own copy across the
        // wait.
        static Routine WaitFor(RoutineHandle other) {
            co_await other;
            steps.push_back("other done@" + std::to_string(Time::frameCount()));
        }
    };
    // The waiter is resumed after the routine it waits for, so it continues in the same frame.
    RoutineHandle frames = host->StartCoroutine(Frames2());
    host->StartCoroutine(Local::WaitFor(frames));
    Frames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"one@2", "two@3", "frames freed", "other done@3"}));
}

Routine OneFrameRoutine() {
    co_await NextFrame{};
    steps.push_back("one frame done");
}

// Routines started every frame in steady play go to the heap only until one has ended: the
// ended routine's frame is kept and the next routine of its size takes it.
TEST_F(RoutineTest, AnEndedRoutinesFrameIsKeptAndTakenByTheNext) {
    // This first run leaves a block of the right size in the pool for the rounds below to take.
    host->StartCoroutine(OneFrameRoutine());
    Frames(2);
    ASSERT_EQ(steps, std::vector<std::string>{"one frame done"});
    // At least the frame just ended is kept.
    const size_t kept = RoutineFramePool::KeptBlocks();
    ASSERT_GE(kept, 1u);
    for (int round = 0; round < 5; ++round) {
        host->StartCoroutine(OneFrameRoutine());
        // One block fewer means that the new routine took a kept block instead of a fresh one.
        // Once it has ended, the count must be back where it was.
        EXPECT_EQ(RoutineFramePool::KeptBlocks(), kept - 1) << round;
        Frames(2);
        EXPECT_EQ(RoutineFramePool::KeptBlocks(), kept) << round;
    }
    // One run before the loop and five in it, so every reused frame ran its routine to the end.
    EXPECT_EQ(steps.size(), 6u);
}

}  // namespace
