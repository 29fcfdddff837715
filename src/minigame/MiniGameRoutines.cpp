/*
 * Runs the mini-game's coroutines on one scene component reached through a static handle. Waking
 * publishes the component, destruction withdraws it, and the static calls forward to it or do
 * nothing without it.
 */
#include "minigame/MiniGameRoutines.h"

#include "platform/engine/ClassState.h"

namespace Brisko::MiniGame {

namespace {
const ClassStateReset kReset{[] { MiniGameRoutines::Instance.Reset(); }};
}  // namespace

void MiniGameRoutines::Awake() {
    Instance = this;
}

void MiniGameRoutines::OnDestroy() {
    // Clears the handle only while it still points here, so a newer host that has already taken
    // over is kept.
    if (Instance == this) {
        Instance.Reset();
    }
}

RoutineHandle MiniGameRoutines::Start(Routine routine) {
    MiniGameRoutines* host = Instance.Get();
    // A host that is present but disabled also drops the routine.
    if (host == nullptr || !host->isActiveAndEnabled()) {
        return {};
    }
    return host->StartCoroutine(std::move(routine));
}

void MiniGameRoutines::Stop(RoutineHandle handle) {
    if (MiniGameRoutines* host = Instance.Get()) {
        host->StopCoroutine(handle);
    }
}

void MiniGameRoutines::StopAll() {
    if (MiniGameRoutines* host = Instance.Get()) {
        host->StopAllCoroutines();
    }
}

}  // namespace Brisko::MiniGame
