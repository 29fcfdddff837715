/*
 * Runs a frame as a fixed sequence of built-in work and hooks, phase by phase, then frees what was
 * destroyed. Hooks live in one list per phase; removal zeroes the id, and the next pass over that
 * phase drops the entry. Physics alone can repeat within a frame, paid for from an accumulator
 * that carries unused game time over.
 */
#include "platform/engine/Engine.h"

#include <array>
#include <memory>
#include <vector>

#include "platform/engine/ClassState.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/FrameDemand.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace {

constexpr size_t kPhaseCount = static_cast<size_t>(FramePhase::EndOfFrame) + 1;

struct Hook {
    int id;
    // Shared, so a pass holds on to a hook that removes itself without copying the call (a
    // copy of a call with captures may allocate, every frame).
    std::shared_ptr<std::function<void()>> call;
};

struct EngineState {
    std::array<std::vector<Hook>, kPhaseCount> hooks;
    int lastHookId = 0;
    double physicsAccumulator = 0;
};

EngineState& State() {
    static EngineState state;
    return state;
}

void RunHooks(FramePhase phase) {
    auto& list = State().hooks[static_cast<size_t>(phase)];
    // Hooks added during the pass run from the next frame on.
    size_t count = list.size();
    // Indexing survives a hook adding another to this list, which may reallocate it.
    for (size_t i = 0; i < count; ++i) {
        if (list[i].id != 0) {
            std::shared_ptr<std::function<void()>> call = list[i].call;
            (*call)();
        }
    }
    std::erase_if(list, [](const Hook& h) { return h.id == 0; });
}

void RunPhysics() {
    auto& s = State();
    // With a step of 0.02 and nothing carried over, a frame of 0.05 runs two steps and leaves 0.01
    // for the next.
    s.physicsAccumulator += Time::deltaTime();
    double step = Time::fixedDeltaTime();
    int steps = 0;
    while (s.physicsAccumulator + Time::kWaitEpsilon >= step &&
           steps < Engine::kMaxPhysicsStepsPerFrame) {
        s.physicsAccumulator -= step;
        ++steps;
        World::RunFixedUpdates();
        RunHooks(FramePhase::Physics);
        Time::CountPhysicsStep();
        World::ResumePhysicsRoutines();
    }
    // At the cap the backlog is dropped: at 0.02 a step, 1 second of debt runs 0.16 and forgets
    // 0.84.
    if (steps == Engine::kMaxPhysicsStepsPerFrame) {
        s.physicsAccumulator = 0;
    }
}

}  // namespace

FrameHookHandle Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    auto& s = State();
    FrameHookHandle handle{++s.lastHookId};
    s.hooks[static_cast<size_t>(phase)].push_back(
        {handle.id, std::make_shared<std::function<void()>>(std::move(hook))});
    return handle;
}

void Engine::RemoveFrameHook(FrameHookHandle& handle) {
    if (handle.id == 0) {
        return;
    }
    for (auto& list : State().hooks) {
        for (auto& hook : list) {
            if (hook.id == handle.id) {
                // Only marked, since a hook may remove itself or others while RunHooks walks the
                // list.
                hook.id = 0;
                hook.call = nullptr;
            }
        }
    }
    handle = {};
}

void Engine::RunFrame(double unscaledSeconds) {
    Time::BeginFrame(unscaledSeconds);
    // Cleared before any phase, so asks made during this frame last until the next one starts.
    FrameDemand::BeginFrame();
    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::Interface);
    World::RunStartsAndUpdates();
    RunHooks(FramePhase::Update);
    World::ResumeRoutines();
    RunHooks(FramePhase::Routines);
    DelayedCall::RunDue();
    RunHooks(FramePhase::DelayedCalls);
    RunHooks(FramePhase::Tweens);
    World::RunLateUpdates();
    RunHooks(FramePhase::LateUpdate);
    RunPhysics();
    RunHooks(FramePhase::Render);
    RunHooks(FramePhase::EndOfFrame);
    // Comes last, so objects destroyed in any phase still exist for the hooks that follow it.
    World::FlushDestroys();
    SceneManager::DropUnloadedScenes();
}

void Engine::ResetAll() {
    // Scenes go first: hooks or delayed calls added by their destroy call-backs are then cleared
    // below too.
    SceneManager::Reset();
    World::Reset();
    DelayedCall::Reset();
    for (auto& list : State().hooks) {
        list.clear();
    }
    State().physicsAccumulator = 0;
    ClassState::ResetAll();
    Resources::ClearCache();
    Time::Reset();
    FrameDemand::BeginFrame();
    Random::InitState(0);
}
