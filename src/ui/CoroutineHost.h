#pragma once
// The shared host for routines that must outlive their starter, with a cache of reusable waits.

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

/// A component that runs routines on behalf of others. A routine started here stops only when
/// it ends, is stopped, or the host itself goes (its scene unloads); whatever happens to the
/// object that started it does not matter.
class CoroutineHost final : public Component {
public:
    /// The shared host: the one known, else an existing host in a loaded scene (an active one
    /// first, inactive ones included), else a new object "Coroutine Host" in the active scene.
    static CoroutineHost& Instance();

    /// Starts `routine` on the shared host; it runs at once up to its first wait.
    static RoutineHandle StartCR(Routine routine);
    /// Starts the routine registered under `methodName` that takes no value. An unknown name,
    /// or a routine that takes a value, is logged as an error and gives an empty handle.
    static RoutineHandle StartCR(std::string_view methodName);
    /// Starts the routine registered under `methodName` with `value`, which must be exactly
    /// the type it was registered with (otherwise an error is logged, an empty handle given).
    template <class T>
    static RoutineHandle StartCR(std::string_view methodName, T&& value) {
        using Value = std::decay_t<T>;
        return StartNamed(methodName, &typeid(Value), std::any(std::forward<T>(value)));
    }
    /// Stops `previous` when it is running, then starts `routine` on the shared host.
    static RoutineHandle StartCRWithReset(RoutineHandle previous, Routine routine);
    /// Stops a routine started here (a no-op for a finished or empty handle).
    static void StopCR(RoutineHandle handle);

    /// Makes `factory` startable as `StartCR(name)`; a second registration replaces the first.
    /// A factory should call a routine function, not be a coroutine itself.
    static void RegisterRoutine(std::string name, std::function<Routine()> factory);
    /// Makes `factory` startable as `StartCR(name, value)` with a value of type T.
    template <class T>
    static void RegisterRoutine(std::string name, std::function<Routine(T)> factory) {
        using Value = std::decay_t<T>;
        RegisterNamed(std::move(name), &typeid(Value), [f = std::move(factory)](std::any& value) {
            return f(std::any_cast<Value>(std::move(value)));
        });
    }

    /// A wait of exactly `duration` seconds, made on first use and the same object on every
    /// later call, so fixed pauses do not build a new wait each time. A duration that is not a
    /// number is logged as an error and gets the wait of 0 s.
    static const WaitSeconds& GetWait(float duration);
    /// The shared wait for the next physics step.
    static const NextPhysicsStep& PhysicsStepWait();

protected:
    /// A host that a scene creates becomes the shared one.
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    using NamedFactory = std::function<Routine(std::any& value)>;
    static RoutineHandle StartNamed(std::string_view methodName, const std::type_info* valueType,
                                    std::any value);
    static void RegisterNamed(std::string name, const std::type_info* valueType,
                              NamedFactory factory);
};
