/*
 * Exercises the shared object that runs coroutines on behalf of others: how the host is found or
 * created, how routines are started, replaced and stopped, and how wait objects are cached. The
 * small routines below report through shared counters, and RunFrames moves the engine clock, so a
 * test reads its result as a number of ticks. Host, named routines and clock are engine-wide state
 * rather than fixture members, and one test resets the engine itself between its cases.
 */
#include "ui/CoroutineHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ClassState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace {

// Frames last 1/60 s, so 15 of them make a quarter second, which is one tick of Tick.
void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Engine::RunFrame(1.0 / 60);
    }
}

// Counts a tick every quarter second (15 frames of 1/60 s) until stopped.
Routine Tick(std::shared_ptr<int> ticks) {
    for (;;) {
        co_await CoroutineHost::GetWait(0.25f);
        ++*ticks;
    }
}

// The counter is a shared pointer taken by value: the suspended routine holds its own reference
// and can write to it whatever happens to the caller.
Routine AddAfterOneFrame(std::shared_ptr<int> total, int amount) {
    co_await NextFrame{};
    *total += amount;
}

Routine CountPhysicsSteps(std::shared_ptr<int> steps) {
    for (;;) {
        co_await CoroutineHost::PhysicsStepWait();
        ++*steps;
    }
}

// Needs no behaviour of its own; it stands for any component that starts a routine on itself.
class Requester : public Component {};

// Passing true includes inactive objects, so a sleeping host is counted too.
size_t HostCount() {
    return SceneManager::FindObjectsOfType<CoroutineHost>(true).size();
}

TEST(CoroutineHostTest, InstanceCreatesOneHostObjectWhenThereIsNone) {
    CoroutineHost& host = CoroutineHost::Instance();
    EXPECT_EQ(host.name(), "Coroutine Host");
    EXPECT_EQ(&CoroutineHost::Instance(), &host);
    EXPECT_EQ(HostCount(), 1u);
}

TEST(CoroutineHostTest, InstanceFindsAnInactiveHostOfTheScene) {
    GameObject& object = GameObject::Create("Scene Host");
    object.SetActive(false);
    CoroutineHost& sceneHost = object.AddComponent<CoroutineHost>();
    EXPECT_EQ(&CoroutineHost::Instance(), &sceneHost);
    EXPECT_EQ(HostCount(), 1u);

    // An inactive host cannot run routines: starting one is an error, not a silent no-op.
    ScopedLogCapture log;
    auto total = std::make_shared<int>(0);
    EXPECT_FALSE(CoroutineHost::StartCR(AddAfterOneFrame(total, 1)).IsRunning());
    EXPECT_TRUE(log->Contains(
        "Coroutine couldn't be started because the game object 'Scene Host' is inactive!"));
}

TEST(CoroutineHostTest, HostCreatedByASceneRegistersItself) {
    // Created first and left inactive, so it does not register itself. A search that took the
    // oldest host without looking at its state would wrongly end up here.
    GameObject& sleeping = GameObject::Create("Sleeping");
    sleeping.SetActive(false);
    sleeping.AddComponent<CoroutineHost>();
    CoroutineHost& first = GameObject::Create("First").AddComponent<CoroutineHost>();
    CoroutineHost& second = GameObject::Create("Second").AddComponent<CoroutineHost>();
    // Both active hosts register on creation and the later one replaces the earlier.
    EXPECT_EQ(&CoroutineHost::Instance(), &second);

    // Once the registered host goes, an active host is preferred over an inactive one.
    Destroy(second.gameObject());
    EXPECT_EQ(&CoroutineHost::Instance(), &first);  // destroy pending counts as gone
    RunFrames(1);
    EXPECT_EQ(&CoroutineHost::Instance(), &first);
}

// One way for the starting component to stop being able to run routines, with a name for the
// failure messages.
struct RequesterFate {
    const char* name;
    std::function<void(Requester&)> apply;
};

TEST(CoroutineHostTest, RoutinesOutliveTheObjectThatStartedThem) {
    const RequesterFate fates[] = {
        {"object destroyed", [](Requester& r) { Destroy(r.gameObject()); }},
        {"object deactivated", [](Requester& r) { r.gameObject().SetActive(false); }},
        {"component destroyed", [](Requester& r) { Destroy(r); }},
    };
    for (const RequesterFate& fate : fates) {
        // Each case starts from a fresh engine, so the hosted routine left running by the previous
        // case does not carry over.
        Engine::ResetAll();
        Requester& requester = GameObject::Create("Requester").AddComponent<Requester>();
        auto viaHost = std::make_shared<int>(0);
        auto viaRequester = std::make_shared<int>(0);
        RoutineHandle hosted = CoroutineHost::StartCR(Tick(viaHost));
        requester.StartCoroutine(Tick(viaRequester));
        RunFrames(15);
        ASSERT_EQ(*viaHost, 1) << fate.name;
        ASSERT_EQ(*viaRequester, 1) << fate.name;

        fate.apply(requester);
        // 45 frames are 0.75 s, or three more ticks: the hosted counter goes from 1 to 4, while
        // the one started on the requester stays at 1.
        RunFrames(45);
        EXPECT_EQ(*viaHost, 4) << fate.name;
        EXPECT_EQ(*viaRequester, 1) << fate.name;
        EXPECT_TRUE(hosted.IsRunning()) << fate.name;
    }
}

TEST(CoroutineHostTest, StartWithResetStopsThePreviousRoutine) {
    auto first = std::make_shared<int>(0);
    auto second = std::make_shared<int>(0);
    RoutineHandle previous = CoroutineHost::StartCR(Tick(first));
    RunFrames(15);
    RoutineHandle next = CoroutineHost::StartCRWithReset(previous, Tick(second));
    EXPECT_FALSE(previous.IsRunning());
    EXPECT_TRUE(next.IsRunning());
    // Half a second gives the new routine two ticks; the replaced one keeps the single tick it had
    // before the reset.
    RunFrames(30);
    EXPECT_EQ(*first, 1);
    EXPECT_EQ(*second, 2);

    // Without a previous routine it only starts the new one.
    auto third = std::make_shared<int>(0);
    EXPECT_TRUE(CoroutineHost::StartCRWithReset({}, Tick(third)).IsRunning());
    CoroutineHost::StopCR(next);
    RunFrames(15);
    EXPECT_EQ(*second, 2);
    EXPECT_EQ(*third, 1);
}

TEST(CoroutineHostTest, NamedRoutinesStartWithOrWithoutAValue) {
    auto total = std::make_shared<int>(0);
    CoroutineHost::RegisterRoutine("AddOne", [total] { return AddAfterOneFrame(total, 1); });
    CoroutineHost::RegisterRoutine<int>(
        "Add", [total](int amount) { return AddAfterOneFrame(total, amount); });
    EXPECT_TRUE(CoroutineHost::StartCR("AddOne").IsRunning());
    EXPECT_TRUE(CoroutineHost::StartCR("Add", 40).IsRunning());
    RunFrames(1);
    // Both routines add their amount on the next frame, 1 + 40 = 41, so the value given to "Add"
    // reached its routine.
    EXPECT_EQ(*total, 41);
}

// A start that must fail, with the exact error expected in the log.
struct BadStart {
    const char* name;
    std::function<RoutineHandle()> start;
    const char* error;
};

TEST(CoroutineHostTest, NamedRoutineThatCannotStartIsLogged) {
    auto total = std::make_shared<int>(0);
    CoroutineHost::RegisterRoutine("AddOne", [total] { return AddAfterOneFrame(total, 1); });
    CoroutineHost::RegisterRoutine<int>(
        "Add", [total](int amount) { return AddAfterOneFrame(total, amount); });
    const BadStart cases[] = {
        {"unknown", [] { return CoroutineHost::StartCR("Missing"); },
         "Coroutine 'Missing' couldn't be started: no routine is registered under that name"},
        {"value for none", [] { return CoroutineHost::StartCR("AddOne", 1); },
         "Coroutine 'AddOne' couldn't be started: it takes no value"},
        {"no value", [] { return CoroutineHost::StartCR("Add"); },
         "Coroutine 'Add' couldn't be started: it needs a value"},
        {"wrong type", [] { return CoroutineHost::StartCR("Add", 1.5); },
         "Coroutine 'Add' couldn't be started: the value is not of the type it takes"},
    };
    for (const BadStart& c : cases) {
        ScopedLogCapture log;
        EXPECT_FALSE(c.start().IsRunning()) << c.name;
        // Compares the whole list of errors, so a second message for the same failed start would
        // fail the test too.
        EXPECT_EQ(log->Messages(LogLevel::Error), std::vector<std::string>{c.error}) << c.name;
    }
    RunFrames(1);
    // Running a frame first would let a wrongly started routine add its amount; zero shows that
    // none did.
    EXPECT_EQ(*total, 0);
}

TEST(CoroutineHostTest, GetWaitGivesOneObjectPerExactDuration) {
    const WaitSeconds& five = CoroutineHost::GetWait(5);
    EXPECT_EQ(&CoroutineHost::GetWait(5), &five);
    EXPECT_EQ(five.seconds, 5.0);
    // Durations are matched exactly, without rounding to a near one.
    EXPECT_NE(&CoroutineHost::GetWait(5.0001f), &five);
    // Negative and positive zero differ in their bits but compare equal, so they must share one
    // wait.
    EXPECT_EQ(&CoroutineHost::GetWait(-0.0f), &CoroutineHost::GetWait(0.0f));
    // The cache only grows: earlier waits stay where they were while many are added.
    for (int i = 0; i < 1000; ++i) {
        // i = 35 gives exactly 5 and so meets the existing entry again; the other values are
        // different durations.
        CoroutineHost::GetWait(static_cast<float>(i) / 7.0f);
    }
    EXPECT_EQ(&CoroutineHost::GetWait(5), &five);
    EXPECT_EQ(five.seconds, 5.0);
}

// NaN is not equal even to itself, so it could not be found again as a cache key. It is mapped to
// the shared zero wait instead.
TEST(CoroutineHostTest, NotANumberWaitIsAnErrorAndWaitsNothing) {
    ScopedLogCapture log;
    const WaitSeconds& wait = CoroutineHost::GetWait(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(&wait, &CoroutineHost::GetWait(0));
    EXPECT_EQ(
        log->Messages(LogLevel::Error),
        std::vector<std::string>{"GetWait: the duration is not a number; waiting 0 s instead"});
}

TEST(CoroutineHostTest, PhysicsStepWaitResumesAfterEachStep) {
    EXPECT_EQ(&CoroutineHost::PhysicsStepWait(), &CoroutineHost::PhysicsStepWait());
    auto steps = std::make_shared<int>(0);
    CoroutineHost::StartCR(CountPhysicsSteps(steps));
    RunFrames(1);  // 1/60 s: short of the first 0.02 s step
    EXPECT_EQ(*steps, 0);
    RunFrames(5);  // 0.1 s in all: five steps
    EXPECT_EQ(*steps, 5);
}

TEST(CoroutineHostTest, ClassStateResetForgetsHostAndNamedRoutines) {
    CoroutineHost& before = CoroutineHost::Instance();
    auto total = std::make_shared<int>(0);
    CoroutineHost::RegisterRoutine("Named", [total] { return AddAfterOneFrame(total, 1); });
    // Clears the registered host and the routine names but leaves the scene's objects alone, which
    // is why the name is unknown afterwards.
    ClassState::ResetAll();
    ScopedLogCapture log;
    EXPECT_FALSE(CoroutineHost::StartCR("Named").IsRunning());
    EXPECT_EQ(log->Messages(LogLevel::Error).size(), 1u);
    // The old host still exists (only class state was reset) and is found again by search.
    EXPECT_EQ(&CoroutineHost::Instance(), &before);
}

}  // namespace
