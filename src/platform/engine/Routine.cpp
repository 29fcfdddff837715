/*
 * Turns each `co_await` in a routine into a `wait` record on its promise and suspends; deciding
 * when a wait is over happens elsewhere. A nested routine is started inside the parent's await and
 * owned by the parent's promise, so destroying a routine takes its nested ones with it.
 */
#include "platform/engine/Routine.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/RoutineFramePool.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

void* Routine::promise_type::operator new(std::size_t size) {
    return RoutineFramePool::Allocate(size);
}

// The size goes back to the pool along with the frame, matching the one passed to `Allocate`.
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    RoutineFramePool::Free(frame, size);
}

void Routine::promise_type::unhandled_exception() noexcept {
    // Errors do not cross routine boundaries: log and end this routine.
    try {
        // Rethrowing is the way to learn the exception's type; after this function returns, the
        // coroutine goes to its final suspend point.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) noexcept {
    // Clears what an earlier wait left behind, such as a predicate or child handle.
    wait = {};
    wait.kind = Wait::Kind::Seconds;
    // The deadline is fixed at suspension: 1.5 seconds awaited at time 10 gives 11.5.
    wait.until = Time::timeAsDouble() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSecondsRealtime w) noexcept {
    wait = {};
    wait.kind = Wait::Kind::Realtime;
    wait.until = Time::unscaledTimeAsDouble() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) noexcept {
    wait = {};
    wait.kind = Wait::Kind::Frame;
    // Keeps the count at suspension, so a later frame can be told from this one.
    wait.after = Time::frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextPhysicsStep) noexcept {
    wait = {};
    wait.kind = Wait::Kind::Physics;
    wait.after = Time::physicsStepCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) noexcept {
    wait = {};
    wait.kind = Wait::Kind::Until;
    wait.after = Time::frameCount();
    wait.predicate = std::move(w.predicate);
    return {};
}

// Only the id is stored; the awaited routine is not owned.
std::suspend_always Routine::promise_type::await_transform(const RoutineHandle& other) noexcept {
    wait = {};
    wait.kind = Wait::Kind::Other;
    wait.other = other.id();
    return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(
    Routine&& child) noexcept {
    // One nested routine is held at a time, so the previous frame is freed here.
    if (ownedChild) {
        ownedChild.destroy();
    }
    ownedChild = child.Release();
    return ChildAwaiter{ownedChild};
}

// Returning false lets the parent carry on without suspending, when the child finished in its
// first run. Otherwise the parent waits on the child, whose own `wait` stays in its own promise.
bool Routine::promise_type::ChildAwaiter::await_suspend(Handle parent) noexcept {
    // The nested routine runs at once up to its first wait, like a started one.
    child.resume();
    if (child.done()) {
        return false;
    }
    parent.promise().wait = {};
    parent.promise().wait.kind = Wait::Kind::Child;
    parent.promise().wait.child = child;
    return true;
}

Routine::promise_type::~promise_type() {
    if (ownedChild) {
        ownedChild.destroy();
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        // Emptying `other` keeps two owners from destroying the same frame.
        _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
}

// The coroutine must be suspended at this point; destroying a running one is undefined.
Routine::~Routine() {
    if (_handle) {
        _handle.destroy();
    }
}

bool RoutineHandle::IsRunning() const {
    return World::IsRoutineRunning(_id);
}
