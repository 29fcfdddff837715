/*
 * Runs routines on one shared component that is found or created on demand, so they do not depend
 * on the object that started them. Routines can also be started by name: registration stores a
 * factory with the type of value it takes, and StartNamed checks that type, builds the routine and
 * hands it to StartCR. The known host, the named routines and the cached waits sit in one state
 * object, and a class-state reset empties all three.
 */
#include "ui/CoroutineHost.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"

namespace {

struct NamedRoutine {
    const std::type_info* valueType = nullptr;  // null: the routine takes no value
    std::function<Routine(std::any&)> factory;
};

struct HostState {
    Ref<CoroutineHost> _instance;
    // Keyed by the bits of the duration, so each exact float has its own entry (and a
    // not-a-number key cannot upset the lookup). Nodes never move, so handed-out references
    // stay valid while entries are added.
    std::unordered_map<uint32_t, WaitSeconds> waits;
    NextPhysicsStep physicsStep;
    // std::less<> lets find take a string_view without building a std::string for each lookup.
    std::map<std::string, NamedRoutine, std::less<>> routines;
};

HostState& State() {
    // Built on the first call, so the state exists even if another file's static initialiser is
    // the first to use it.
    static HostState state;
    return state;
}

const ClassStateReset kResetHost{[] {
    HostState& s = State();
    s._instance.Reset();
    // This ends the life of every wait handed out by GetWait; a reference or pointer kept from
    // before a reset must be fetched again.
    s.waits.clear();
    s.routines.clear();
}};

// A host whose object (or a parent) is about to be destroyed cannot take new routines.
bool IsUsable(const CoroutineHost& host) {
    if (host.IsDestroyPending()) {
        return false;
    }
    for (const Transform* t = &host.transform(); t != nullptr; t = t->parent()) {
        if (t->gameObject().IsDestroyPending()) {
            return false;
        }
    }
    return true;
}

CoroutineHost* FindHostInScenes() {
    CoroutineHost* inactive = nullptr;
    for (CoroutineHost* host : SceneManager::FindObjectsOfType<CoroutineHost>(true)) {
        if (!IsUsable(*host)) {
            continue;
        }
        if (host->gameObject().activeInHierarchy()) {
            return host;
        }
        // Only the first usable inactive host is remembered, and it is returned only if the whole
        // scan meets no active one.
        if (inactive == nullptr) {
            inactive = host;
        }
    }
    return inactive;
}

std::string CannotStart(std::string_view methodName, std::string_view why) {
    return "Coroutine '" + std::string(methodName) + "' couldn't be started: " + std::string(why);
}

}  // namespace

CoroutineHost& CoroutineHost::Instance() {
    HostState& s = State();
    // The remembered host may be gone or about to go, so it is checked on every call; if it fails,
    // the search below picks a replacement and remembers that instead.
    if (CoroutineHost* known = s._instance.Get(); known != nullptr && IsUsable(*known)) {
        return *known;
    }
    CoroutineHost* host = FindHostInScenes();
    if (host == nullptr) {
        host = &GameObject::Create("Coroutine Host").AddComponent<CoroutineHost>();
    }
    s._instance = host;
    return *host;
}

void CoroutineHost::Awake() {
    State()._instance = this;
}

RoutineHandle CoroutineHost::StartCR(Routine routine) {
    return Instance().StartCoroutine(std::move(routine));
}

RoutineHandle CoroutineHost::StartCR(std::string_view methodName) {
    // The null type tells StartNamed that no value was given, which is how it can refuse a routine
    // that needs one.
    return StartNamed(methodName, nullptr, std::any());
}

RoutineHandle CoroutineHost::StartCRWithReset(RoutineHandle previous, Routine routine) {
    // Stopping comes first so that the old and new routines never run side by side, for instance
    // both writing the same sprite's colour.
    StopCR(previous);
    return StartCR(std::move(routine));
}

void CoroutineHost::StopCR(RoutineHandle handle) {
    // Only a running routine has a host to stop it on; this never creates one.
    if (handle.IsRunning()) {
        Instance().StopCoroutine(handle);
    }
}

void CoroutineHost::RegisterRoutine(std::string name, std::function<Routine()> factory) {
    // The wrapper ignores its argument, giving routines with and without a value one factory
    // signature; the null type marks this one as taking none.
    RegisterNamed(std::move(name), nullptr, [f = std::move(factory)](std::any&) { return f(); });
}

void CoroutineHost::RegisterNamed(std::string name, const std::type_info* valueType,
                                  NamedFactory factory) {
    State().routines[std::move(name)] = NamedRoutine{valueType, std::move(factory)};
}

RoutineHandle CoroutineHost::StartNamed(std::string_view methodName,
                                        const std::type_info* valueType, std::any value) {
    HostState& s = State();
    auto it = s.routines.find(methodName);
    if (it == s.routines.end() || !it->second.factory) {
        Log::Error(CannotStart(methodName, "no routine is registered under that name"));
        return {};
    }
    const NamedRoutine& named = it->second;
    if (named.valueType == nullptr && valueType != nullptr) {
        Log::Error(CannotStart(methodName, "it takes no value"));
        return {};
    }
    if (named.valueType != nullptr && valueType == nullptr) {
        Log::Error(CannotStart(methodName, "it needs a value"));
        return {};
    }
    // Compares the type_info objects rather than their addresses, which need not be unique for a
    // type. The match is exact and nothing is converted: a routine registered with float refuses
    // the int 1.
    if (named.valueType != nullptr && *named.valueType != *valueType) {
        Log::Error(CannotStart(methodName, "the value is not of the type it takes"));
        return {};
    }
    // A copy: the routine may register or replace routines while it is being made.
    std::function<Routine(std::any&)> factory = named.factory;
    return StartCR(factory(value));
}

const WaitSeconds& CoroutineHost::GetWait(float duration) {
    if (std::isnan(duration)) {
        Log::Error("GetWait: the duration is not a number; waiting 0 s instead");
        duration = 0.0f;
    }
    // -0 compares equal to 0 but has the bits 0x80000000, so without this it would get a second
    // cache entry.
    if (duration == 0.0f) {
        duration = 0.0f;  // -0 and +0 are the same pause
    }
    // try_emplace leaves an existing entry untouched, so a repeated duration returns the very
    // object that earlier callers hold.
    return State()
        .waits.try_emplace(std::bit_cast<uint32_t>(duration), WaitSeconds{duration})
        .first->second;
}

const NextPhysicsStep& CoroutineHost::PhysicsStepWait() {
    return State().physicsStep;
}
