#include "platform/engine/World.h"

#include <algorithm>
#include <cassert>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/FrameDemand.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace {

struct RunningRoutine {
    uint64_t id;
    Component* host;  // valid while `life` has not expired
    std::weak_ptr<const char> life;
    Routine::Handle top;
    bool stopped = false;
    bool resuming = false;
};

struct WorldState {
    // Components whose Start is still due, and those updated every frame.
    std::vector<Component*> pendingStart;
    // The list of the pass of starts under way; it and pendingStart trade places each frame,
    // so components first enabled in steady play (a pooled effect) need no new memory.
    std::vector<Component*> starting;
    bool startsRunning = false;
    std::vector<Component*> updating;
    bool updatingHasGaps = false;
    std::vector<Object*> destroyQueue;
    int constructionDepth = 0;
    std::vector<Component*> deferredAwake;
    std::vector<std::unique_ptr<RunningRoutine>> routines;
    // Entries of ended routines, kept for the next ones started.
    std::vector<std::unique_ptr<RunningRoutine>> spareRoutines;
    uint64_t lastRoutineId = 0;
};

WorldState& State() {
    static WorldState state;
    return state;
}

}  // namespace

void World::RemoveFromLists(Component& c) {
    auto& s = State();
    for (auto& p : s.pendingStart) {
        if (p == &c) {
            p = nullptr;
        }
    }
    if (c._inUpdateList) {
        s.updating[c._updateIndex] = nullptr;
        s.updatingHasGaps = true;
        c._inUpdateList = false;
    }
}

namespace {

bool IsLiveAndActive(Component* c) {
    return c != nullptr && !c->IsDestroyPending() && c->isActiveAndEnabled();
}

Routine::Handle Innermost(Routine::Handle h) {
    while (h.promise().wait.kind == Routine::Wait::Kind::Child && h.promise().wait.child &&
           !h.promise().wait.child.done()) {
        h = h.promise().wait.child;
    }
    return h;
}

bool WaitOver(const Routine::Wait& wait, bool physicsPass) {
    using Kind = Routine::Wait::Kind;
    switch (wait.kind) {
        case Kind::None:
            return !physicsPass;
        case Kind::Frame:
            return !physicsPass && Time::frameCount() > wait.after;
        case Kind::Seconds:
            return !physicsPass && Time::timeAsDouble() + Time::kWaitEpsilon >= wait.until;
        case Kind::Realtime:
            return !physicsPass && Time::unscaledTimeAsDouble() + Time::kWaitEpsilon >= wait.until;
        case Kind::Physics:
            return physicsPass && Time::physicsStepCount() > wait.after;
        case Kind::Until:
            return !physicsPass && Time::frameCount() > wait.after &&
                   (!wait.predicate || wait.predicate());
        case Kind::Other:
            return !physicsPass && !World::IsRoutineRunning(wait.other);
        case Kind::Child:
            return true;  // the child finished (Innermost stops at an unfinished child)
    }
    return false;
}

/// Resumes the innermost frame of one routine if its wait is over; returns false once done.
void Step(RunningRoutine& r, bool physicsPass) {
    Routine::Handle h = Innermost(r.top);
    if (!WaitOver(h.promise().wait, physicsPass)) {
        return;
    }
    r.resuming = true;
    for (;;) {
        h.promise().wait = {};
        h.resume();
        if (r.stopped) {
            break;
        }
        if (!h.done() || h == r.top) {
            break;
        }
        // A nested routine ended: its parent continues in the same frame.
        Routine::Handle parent = r.top;
        while (parent.promise().wait.child != h) {
            parent = parent.promise().wait.child;
        }
        h = parent;
    }
    r.resuming = false;
}

void Finish(RunningRoutine& r) {
    if (r.top) {
        r.top.destroy();
        r.top = nullptr;
    }
}

void RunRoutines(bool physicsPass) {
    auto& s = State();
    size_t count = s.routines.size();
    for (size_t i = 0; i < count; ++i) {
        RunningRoutine* r = s.routines[i].get();
        if (r->stopped || !r->top) {
            continue;
        }
        if (r->life.expired() || !r->host->gameObject().activeInHierarchy()) {
            r->stopped = true;
            continue;
        }
        Step(*r, physicsPass);
        if (r->top && r->top.done()) {
            r->stopped = true;
        }
    }
    for (auto& r : s.routines) {
        if (r->stopped && !r->resuming) {
            Finish(*r);
        }
    }
    // Ended entries move to the spares, the rest keep their order.
    size_t kept = 0;
    for (size_t i = 0; i < s.routines.size(); ++i) {
        if (s.routines[i]->top) {
            if (kept != i) {
                std::swap(s.routines[kept], s.routines[i]);
            }
            ++kept;
        }
    }
    while (s.routines.size() > kept) {
        s.spareRoutines.push_back(std::move(s.routines.back()));
        s.routines.pop_back();
    }
}

}  // namespace

void World::Awaken(Component& c) {
    if (c._awoken) {
        return;
    }
    c._awoken = true;
    c.Awake();
}

void World::DeliverEnable(Component& c) {
    if (c._callbacksEnabled || !c._awoken || !c._enabled || c.IsDestroyPending() ||
        !c.gameObject().activeInHierarchy()) {
        return;
    }
    c._callbacksEnabled = true;
    if (c.WantsFrameCallbacks()) {
        if (!c._started) {
            State().pendingStart.push_back(&c);
        } else if (!c._inUpdateList) {
            c._updateIndex = State().updating.size();
            State().updating.push_back(&c);
            c._inUpdateList = true;
        }
    }
    c.OnEnable();
}

void World::DeliverDisable(Component& c) {
    if (!c._callbacksEnabled) {
        return;
    }
    c._callbacksEnabled = false;
    RemoveFromLists(c);
    c.OnDisable();
}

void World::BeginConstruction() {
    ++State().constructionDepth;
}

void World::EndConstruction() {
    auto& s = State();
    if (--s.constructionDepth > 0) {
        return;
    }
    std::vector<Component*> waiting;
    waiting.swap(s.deferredAwake);
    std::vector<std::weak_ptr<const char>> lives;
    for (Component* c : waiting) {
        lives.push_back(c->LifeToken());
    }
    for (size_t i = 0; i < waiting.size(); ++i) {
        Component* c = waiting[i];
        if (lives[i].expired() || c->IsDestroyPending() || !c->gameObject().activeInHierarchy()) {
            continue;  // an inactive object's components wake when it is activated
        }
        Awaken(*c);
        if (c->_enabled) {
            DeliverEnable(*c);
        }
    }
}

bool World::IsConstructing() {
    return State().constructionDepth > 0;
}

void World::DeferAwake(Component& component) {
    State().deferredAwake.push_back(&component);
}

void World::QueueDestroy(Object& object) {
    object._destroyPending = true;
    State().destroyQueue.push_back(&object);
}

void World::RunStartsAndUpdates() {
    auto& s = State();
    // Starts first; a Start may enable more components, whose Start runs next frame.
    std::vector<Component*> nestedStarting;
    std::vector<Component*>& starting = s.startsRunning ? nestedStarting : s.starting;
    const bool outermost = !s.startsRunning;
    s.startsRunning = true;
    starting.clear();
    starting.swap(s.pendingStart);
    for (size_t i = 0; i < starting.size(); ++i) {
        Component* c = starting[i];
        if (c == nullptr || !IsLiveAndActive(c) || c->_started) {
            continue;
        }
        c->_started = true;
        c->Start();
        if (IsLiveAndActive(c) && !c->_inUpdateList && c->_callbacksEnabled) {
            c->_updateIndex = s.updating.size();
            s.updating.push_back(c);
            c->_inUpdateList = true;
        }
    }
    starting.clear();
    if (outermost) {
        s.startsRunning = false;
    }
    size_t count = s.updating.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = s.updating[i];
        if (IsLiveAndActive(c)) {
            c->Update();
        }
    }
}

void World::RunLateUpdates() {
    auto& s = State();
    size_t count = s.updating.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = s.updating[i];
        if (IsLiveAndActive(c)) {
            c->LateUpdate();
        }
    }
    if (s.updatingHasGaps) {
        std::erase(s.updating, nullptr);
        for (size_t i = 0; i < s.updating.size(); ++i) {
            s.updating[i]->_updateIndex = i;
        }
        s.updatingHasGaps = false;
    }
}

void World::RunFixedUpdates() {
    auto& s = State();
    size_t count = s.updating.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = s.updating[i];
        if (IsLiveAndActive(c)) {
            c->FixedUpdate();
        }
    }
}

void World::ResumeRoutines() {
    RunRoutines(false);
}

void World::ResumePhysicsRoutines() {
    RunRoutines(true);
}

namespace {

void CollectTree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        CollectTree(t.GetChild(i).gameObject(), out);
    }
}

}  // namespace

void World::DestroyComponentNow(Component& c) {
    World::DeliverDisable(c);
    World::StopRoutinesOf(c);
    if (c._awoken) {
        c._awoken = false;
        c.OnDestroy();
    }
    RemoveFromLists(c);
}

void World::RunDestroyCallbacks(GameObject& object) {
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    // Everything in the tree is pending from here on, so a call-back that asks to destroy a
    // part of it is ignored rather than queued for a later pass after the tree is freed.
    for (GameObject* o : tree) {
        o->_destroyPending = true;
        for (auto& c : o->_components) {
            c->_destroyPending = true;
        }
    }
    // Disable the whole tree first (a parent's OnDisable may still look at its children), then
    // deliver OnDestroy.
    for (GameObject* o : tree) {
        for (size_t i = 0; i < o->_components.size(); ++i) {
            DeliverDisable(*o->_components[i]);
            StopRoutinesOf(*o->_components[i]);
        }
    }
    for (GameObject* o : tree) {
        for (size_t i = 0; i < o->_components.size(); ++i) {
            DestroyComponentNow(*o->_components[i]);
        }
    }
    object._doomed = true;
}

void World::DestroyNow(GameObject& object) {
    RunDestroyCallbacks(object);
    auto& siblings = object.transform().SiblingList();
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& o) { return o.get() == &object; });
    if (it != siblings.end()) {
        std::unique_ptr<GameObject> doomed = std::move(*it);
        siblings.erase(it);
        // `doomed` frees the object, its children and their components here.
    }
}

void World::FlushDestroys() {
    auto& s = State();
    // OnDestroy may destroy more objects: keep going until the queue is empty.
    while (!s.destroyQueue.empty()) {
        std::vector<Object*> batch;
        batch.swap(s.destroyQueue);
        std::vector<GameObject*> objects;
        std::vector<std::weak_ptr<const char>> lives;
        lives.reserve(batch.size());
        for (Object* o : batch) {
            lives.push_back(o->LifeToken());
        }
        for (size_t i = 0; i < batch.size(); ++i) {
            Object* o = batch[i];
            if (lives[i].expired()) {
                continue;
            }
            if (auto* object = dynamic_cast<GameObject*>(o)) {
                if (!object->_doomed) {
                    RunDestroyCallbacks(*object);
                    objects.push_back(object);
                }
            } else if (auto* component = dynamic_cast<Component*>(o)) {
                GameObject& owner = component->gameObject();
                if (owner._doomed) {
                    continue;  // goes with its object
                }
                DestroyComponentNow(*component);
                std::erase_if(owner._components,
                              [&](const auto& c) { return c.get() == component; });
            }
        }
        // Free each doomed tree with one pass over every sibling list involved, so destroying
        // many objects at once (a scene unload) stays linear. A tree inside another doomed tree
        // goes with the outer one.
        std::vector<std::vector<std::unique_ptr<GameObject>>*> lists;
        for (GameObject* object : objects) {
            bool nested = false;
            for (Transform* t = object->transform().parent(); t != nullptr && !nested;
                 t = t->parent()) {
                nested = t->gameObject()._doomed;
            }
            if (!nested) {
                auto* list = &object->transform().SiblingList();
                if (std::find(lists.begin(), lists.end(), list) == lists.end()) {
                    lists.push_back(list);
                }
            }
        }
        std::vector<std::unique_ptr<GameObject>> freed;
        for (auto* list : lists) {
            for (auto& entry : *list) {
                if (entry->_doomed) {
                    freed.push_back(std::move(entry));
                }
            }
            std::erase(*list, nullptr);
        }
        // `freed` releases the objects, their children and their components here.
    }
}

RoutineHandle World::StartRoutine(Component& host, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    auto& s = State();
    std::unique_ptr<RunningRoutine> running;
    if (s.spareRoutines.empty()) {
        running = std::make_unique<RunningRoutine>();
    } else {
        running = std::move(s.spareRoutines.back());
        s.spareRoutines.pop_back();
        *running = RunningRoutine{};
    }
    running->id = ++s.lastRoutineId;
    running->host = &host;
    running->life = host.LifeToken();
    running->top = handle;
    RunningRoutine& r = *running;
    s.routines.push_back(std::move(running));
    // A routine runs at once up to its first wait.
    r.resuming = true;
    handle.resume();
    r.resuming = false;
    RoutineHandle result(r.id);
    if (r.stopped || handle.done()) {
        // Freed now; the empty entry is dropped after the next pass (this may run inside one).
        r.stopped = true;
        Finish(r);
    }
    return result;
}

void World::StopRoutine(uint64_t id) {
    if (id == 0) {
        return;
    }
    for (auto& r : State().routines) {
        if (r->id == id && !r->stopped) {
            r->stopped = true;
            // A routine that stops itself is freed once it suspends.
            if (!r->resuming) {
                Finish(*r);
            }
        }
    }
}

void World::StopRoutinesOf(const Component& host) {
    for (auto& r : State().routines) {
        if (r->host == &host && !r->stopped) {
            r->stopped = true;
            if (!r->resuming) {
                Finish(*r);
            }
        }
    }
}

bool World::IsRoutineRunning(uint64_t id) {
    if (id == 0) {
        return false;
    }
    for (const auto& r : State().routines) {
        if (r->id == id) {
            return !r->stopped && r->top && !r->top.done();
        }
    }
    return false;
}

double World::SecondsUntilRoutineDue() {
    using Kind = Routine::Wait::Kind;
    double soonest = FrameDemand::kNever;
    for (const auto& r : State().routines) {
        if (r->stopped || !r->top) {
            continue;
        }
        const Routine::Wait& wait = Innermost(r->top).promise().wait;
        switch (wait.kind) {
            case Kind::Seconds:
                soonest = std::min(soonest,
                                   FrameDemand::RealSecondsFor(wait.until - Time::timeAsDouble()));
                break;
            case Kind::Realtime:
                soonest =
                    std::min(soonest, std::max(0.0, wait.until - Time::unscaledTimeAsDouble()));
                break;
            case Kind::Other:
                break;  // the routine waited for is listed too and brings its own wait
            default:
                return 0;
        }
    }
    return soonest;
}

int World::RunningRoutineCount() {
    int n = 0;
    for (const auto& r : State().routines) {
        n += (!r->stopped && r->top) ? 1 : 0;
    }
    return n;
}

void World::Reset() {
    auto& s = State();
    for (auto& r : s.routines) {
        r->stopped = true;
        r->resuming = false;
        Finish(*r);
    }
    s.routines.clear();
    s.pendingStart.clear();
    s.starting.clear();
    s.startsRunning = false;
    s.updating.clear();
    s.updatingHasGaps = false;
    s.destroyQueue.clear();
    s.constructionDepth = 0;
    s.deferredAwake.clear();
}
