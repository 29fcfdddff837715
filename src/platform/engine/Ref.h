#pragma once
// A weak handle to a scene object or component; it reads as null once the object is destroyed.

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/engine/Object.h"

/// Non-owning handle that is safe to keep across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _ptr(object) {
        if (object != nullptr) {
            _life = static_cast<const Object*>(object)->LifeToken();
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The object, or null when it was never set or has been destroyed.
    T* Get() const { return (_ptr != nullptr && !_life.expired()) ? _ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* object = Get();
        assert(object != nullptr && "dereferencing a missing (null or destroyed) object");
        return object;
    }
    T& operator*() const { return *operator->(); }
    /// This handle as another type when the object is one (null otherwise).
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }
    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _ptr = nullptr;
    std::weak_ptr<const char> _life;
};
