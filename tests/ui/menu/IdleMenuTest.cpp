// A still main menu lets the windowed loop sleep: the loop is played over the engine's clock
// (a frame, then the wait the idle rule asks for with no input arriving), so no real time is
// spent and the figures do not depend on the machine.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameDemand.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/IdleWait.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/gfx/Renderer.h"
#include "ui/menu/MenuTestSupport.h"

namespace {

constexpr double kPeriod = 1.0 / 60;

/// Hosts a routine that notes when its wait ended.
class Waiter : public Component {
public:
    std::optional<double> wokeAt;
};

Routine NoteAfter(Ref<Waiter> waiter, double seconds) {
    co_await WaitSeconds{seconds};
    if (waiter) {
        waiter->wokeAt = Time::unscaledTimeAsDouble();
    }
}

class IdleMenuTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        Engine::AddFrameHook(FramePhase::Render, [] { Renderer::Current().RenderFrame(); });
    }

    /// Runs the loop for `seconds` of real time as a window would with nobody at it; returns
    /// the frames it ran.
    int RunLoop(double seconds, bool shown = true) {
        const double end = Time::unscaledTimeAsDouble() + seconds;
        int frames = 0;
        while (Time::unscaledTimeAsDouble() < end) {
            Engine::RunFrame(_nextFrameSeconds);
            ++frames;
            double wait =
                _idle.AfterFrame(Renderer::Current().lastFrame().ContentHash(), shown, kPeriod);
            longestWait = std::max(longestWait, wait);
            if (wait == FrameDemand::kNever) {
                // Nothing is due ever: the rest of the run is slept through.
                _nextFrameSeconds = kPeriod;
                return frames;
            }
            _nextFrameSeconds = kPeriod + wait;
        }
        return frames;
    }

    /// Input arrives: it ends the wait under way, and its frame follows at the usual pace.
    void WakeUp() { _nextFrameSeconds = kPeriod; }
    /// A press on that control, with the wake-up it brings.
    void Press(const std::string& name) {
        WakeUp();
        Click(name);
    }

    double longestWait = 0;

private:
    IdleWait _idle;
    double _nextFrameSeconds = kPeriod;
};

TEST_F(IdleMenuTest, AStillMenuRunsAFewFramesInTenSecondsInsteadOfSixHundred) {
    RunLoop(2);  // the menu settles
    longestWait = 0;
    const int frames = RunLoop(10);
    // At most one frame per longest wait, against 600 at the cap.
    EXPECT_LE(frames, static_cast<int>(10 / IdleWait::kLongestWait) + 2);
    EXPECT_DOUBLE_EQ(longestWait, IdleWait::kLongestWait);
}

TEST_F(IdleMenuTest, DueTimersAndRoutinesStillRunOnTime) {
    RunLoop(2);
    WakeUp();  // what sets the timers up came with input
    const double start = Time::unscaledTimeAsDouble();
    std::optional<double> scaledFiredAt;
    std::optional<double> realFiredAt;
    DelayedCall::After(3.23, [&] { scaledFiredAt = Time::unscaledTimeAsDouble(); });
    DelayedCall::After(
        1.07, [&] { realFiredAt = Time::unscaledTimeAsDouble(); }, nullptr, true);
    Waiter& waiter = GameObject::Create("Waiter").AddComponent<Waiter>();
    waiter.StartCoroutine(NoteAfter(Ref<Waiter>(waiter), 2.41));
    const int frames = RunLoop(5);
    ASSERT_TRUE(scaledFiredAt && realFiredAt && waiter.wokeAt);
    // Each fires in the frame its time comes, not a wait later.
    EXPECT_GE(*scaledFiredAt - start, 3.23 - 1e-9);
    EXPECT_LE(*scaledFiredAt - start, 3.23 + kPeriod + 1e-6);
    EXPECT_GE(*realFiredAt - start, 1.07 - 1e-9);
    EXPECT_LE(*realFiredAt - start, 1.07 + kPeriod + 1e-6);
    // The routine started a frame after the timers were set, when its wait began.
    EXPECT_GE(*waiter.wokeAt - start, 2.41 - 1e-9);
    EXPECT_LE(*waiter.wokeAt - start, 2.41 + 2 * kPeriod + 1e-6);
    EXPECT_LE(frames, 30);
}

TEST_F(IdleMenuTest, WhatMovesRunsAtTheUsualPaceUntilItSettles) {
    RunLoop(2);
    // Opening a window slides it in: those frames run at the cap, then the loop sleeps again.
    Press("PlayButton");
    const double opening = 0.2;
    EXPECT_GE(RunLoop(opening), static_cast<int>(opening / kPeriod) - 1);
    RunLoop(2);
    EXPECT_LE(RunLoop(10), static_cast<int>(10 / IdleWait::kLongestWait) + 2);
}

TEST_F(IdleMenuTest, AHiddenWindowRunsFramesOnlyWhenSomethingIsDue) {
    // Even a frame that asks for the next one at once waits the hidden period.
    IdleWait idle;
    FrameDemand::Within(0);
    EXPECT_DOUBLE_EQ(idle.AfterFrame(1, false, kPeriod), IdleWait::kHiddenFramePeriod);
    RunLoop(2);
    // A still menu out of sight sleeps until it comes back: no wake-up at all.
    EXPECT_EQ(RunLoop(10, false), 1);
    EXPECT_EQ(longestWait, FrameDemand::kNever);
    // A timer still wakes it on time.
    WakeUp();
    std::optional<double> firedAt;
    const double start = Time::unscaledTimeAsDouble();
    DelayedCall::After(
        2.5, [&] { firedAt = Time::unscaledTimeAsDouble(); }, nullptr, true);
    EXPECT_LE(RunLoop(3, false), 3);
    ASSERT_TRUE(firedAt);
    EXPECT_NEAR(*firedAt - start, 2.5, kPeriod + 1e-6);
}

TEST_F(IdleMenuTest, ARepeatingCallThatIsQuietAsksForNoFramesUntilItCanAct) {
    RunLoop(2);
    WakeUp();
    double actsFrom = Time::timeAsDouble() + 4.05;
    std::vector<double> actedAt;
    DelayedCallHandle ticks = DelayedCall::Every(0.1, [&] {
        if (Time::timeAsDouble() + Time::kWaitEpsilon >= actsFrom) {
            actedAt.push_back(Time::timeAsDouble());
            actsFrom = FrameDemand::kNever;
        }
    });
    DelayedCall::SetQuietUntil(ticks, [&] { return actsFrom; });
    const double start = Time::timeAsDouble();
    const int frames = RunLoop(10);
    // Without the hint the ticks would run a frame every 0.1 s.
    EXPECT_LE(frames, static_cast<int>(10 / IdleWait::kLongestWait) + 4);
    // The tick that can act still runs in its own frame: the first of the call's beat after
    // the time it waits for (the beat moves on with ticks that came late), not a wait later.
    ASSERT_EQ(actedAt.size(), 1u);
    EXPECT_GE(actedAt[0] - start, 4.05 - 1e-9);
    EXPECT_LE(actedAt[0] - start, 4.05 + 0.1 + kPeriod + 1e-6);
    DelayedCall::Cancel(ticks);
}

TEST(IdleWaitTest, AHeldClockWaitsForNoScaledTimerAndASlowOneWaitsLonger) {
    Engine::ResetAll();
    DelayedCall::After(0.2, [] {});
    Time::SetTimeScale(0);
    EXPECT_EQ(FrameDemand::SecondsUntilDue(), FrameDemand::kNever);
    Time::SetTimeScale(0.5f);
    EXPECT_NEAR(FrameDemand::SecondsUntilDue(), 0.4, 1e-6);
    FrameDemand::WithinGameTime(0.05);
    EXPECT_NEAR(FrameDemand::SecondsUntilDue(), 0.1, 1e-6);
    Engine::ResetAll();
}

}  // namespace
