#pragma once
// Base of everything that lives in a scene: a name and a lifetime that weak handles can watch.

#include <memory>
#include <string>

/// A scene object or component. Its life token expires when the engine frees it.
class Object {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// A weak token that expires when this object is freed.
    std::weak_ptr<const char> LifeToken() const { return _life; }
    /// True once `Destroy` was asked for (the object is freed at the end of the frame).
    bool IsDestroyPending() const { return _destroyPending; }

protected:
    friend class World;
    std::shared_ptr<const char> _life = std::make_shared<const char>('\0');
    bool _destroyPending = false;
};
