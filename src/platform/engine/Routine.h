#pragma once
// Routines: C++20 coroutines that the engine resumes on later frames.
//
//   Routine Blink(Ref<Image> image) {
//       co_await WaitSeconds{0.5};
//       ...
//   }
//
// A routine runs on a host component (`Component::StartCoroutine`) and stops with it. Write
// routines as member or free functions that take what they need by value or by handle, never
// as lambdas with captures (the captures would die before the routine resumes).

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

/// Pause until `seconds` of game time (scaled by the time scale) have passed.
struct WaitSeconds {
    double seconds;
};
/// Pause until `seconds` of real time (ignoring the time scale) have passed.
struct WaitSecondsRealtime {
    double seconds;
};
/// Pause until the next frame.
struct NextFrame {};
/// Pause until after the next physics step.
struct NextPhysicsStep {};
/// Pause until `predicate` answers true (checked once a frame, from the next frame on).
struct WaitUntil {
    std::function<bool()> predicate;
};

class RoutineHandle;

/// The return type of a routine function.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// What a suspended routine waits for.
    struct Wait {
        enum class Kind { None, Frame, Seconds, Realtime, Physics, Until, Child, Other };
        Kind kind = Kind::None;
        double until = 0;   // Seconds / Realtime: the clock value to reach
        int64_t after = 0;  // Frame / Physics: resume once the counter exceeds this
        std::function<bool()> predicate;
        Handle child;        // Child: the nested routine being run
        uint64_t other = 0;  // Other: id of a started routine to wait for
    };

    struct promise_type {
        // Declared so that g++ 12 does not try to build the promise from the routine's arguments.
        promise_type() noexcept {}
        // Frames come from a pool that keeps ended routines' memory (RoutineFramePool).
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        std::suspend_always await_transform(WaitSeconds wait) noexcept;
        std::suspend_always await_transform(WaitSecondsRealtime wait) noexcept;
        std::suspend_always await_transform(NextFrame) noexcept;
        std::suspend_always await_transform(NextPhysicsStep) noexcept;
        std::suspend_always await_transform(WaitUntil wait) noexcept;
        std::suspend_always await_transform(const RoutineHandle& other) noexcept;

        /// Runs a nested routine to its end before this one continues.
        struct ChildAwaiter {
            Handle child;
            bool await_ready() const noexcept { return !child || child.done(); }
            bool await_suspend(Handle parent) noexcept;
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child) noexcept;

        Wait wait;
        Handle ownedChild;  // destroyed with this frame
        ~promise_type();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(_handle); }
    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(_handle, nullptr); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

/// Identifies a started routine; stays valid (and reads as finished) after it ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : _id(id) {}
    uint64_t id() const { return _id; }
    /// True while the routine has neither finished nor been stopped.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    uint64_t _id = 0;
};
