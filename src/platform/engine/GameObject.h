#pragma once
// A scene object: a name, an active flag, a transform and components.

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

class Scene;
struct Prefab;

/// A node of a scene. Its scene (or parent) owns it; others hold `Ref<GameObject>`.
class GameObject final : public Object {
public:
    /// Creates an empty active object under `parent`, or as a root of the active scene.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    /// Creates an empty active object as a root of `scene`.
    static GameObject& Create(std::string name, Scene& scene);
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform& transform() const { return *_transform; }
    Scene& scene() const { return *_scene; }

    bool activeSelf() const { return _activeSelf; }
    /// Active itself and every parent active.
    bool activeInHierarchy() const;
    /// Switches the object on or off; components below see OnEnable / OnDisable.
    void SetActive(bool active);

    /// Adds a component constructed from `args`. Its `Awake` runs now when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    /// The first component of type T (or derived from it), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get());
                typed != nullptr && !c->IsDestroyPending()) {
                return typed;
            }
        }
        return nullptr;
    }
    /// Every component of type T, in the order they were added.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get());
                typed != nullptr && !c->IsDestroyPending()) {
                result.push_back(typed);
            }
        }
        return result;
    }
    /// Calls `visit(T&)` for every component of type T, in order, without building a list (for
    /// hot paths). Components added during the walk are not visited.
    template <class T, class Visit>
    void ForEachComponent(Visit&& visit) const {
        const size_t count = _components.size();
        for (size_t i = 0; i < count && i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (auto* typed = dynamic_cast<T*>(c); typed != nullptr && !c->IsDestroyPending()) {
                visit(*typed);
            }
        }
    }
    /// Calls `visit(Component&, T&)` for every component of type T, in order, gathering them
    /// first: a visit may add, remove or destroy components (or the object), and one gone
    /// before its turn is skipped. A handful are gathered on the stack, so a pointer event
    /// handed to an object's handlers allocates nothing.
    template <class T, class Visit>
    void ForEachComponentGathered(Visit&& visit) const {
        constexpr size_t kOnStack = 8;
        std::array<Ref<Component>, kOnStack> first;
        std::vector<Ref<Component>> more;
        size_t count = 0;
        ForEachComponent<Component>([&](Component& c) {
            if (dynamic_cast<T*>(&c) == nullptr) {
                return;
            }
            if (count < kOnStack) {
                first[count] = Ref<Component>(c);
            } else {
                more.emplace_back(c);
            }
            ++count;
        });
        for (size_t i = 0; i < count; ++i) {
            if (Component* c = i < kOnStack ? first[i].Get() : more[i - kOnStack].Get()) {
                visit(*c, *dynamic_cast<T*>(c));
            }
        }
    }
    /// The first T on this object or below it, depth first; inactive objects only on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (int i = 0; i < _transform->childCount(); ++i) {
            if (T* found = _transform->GetChild(i).gameObject().GetComponentInChildren<T>(
                    includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    /// Every T on this object and below it, depth first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren<T>(includeInactive, result);
        return result;
    }
    /// The first T on this object or one of its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = _transform; t != nullptr; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

private:
    friend class Scene;
    friend class Transform;
    friend class World;
    friend class Component;
    friend GameObject& Instantiate(const Prefab&, Transform*);
    friend GameObject& Instantiate(const Prefab&, const Vector3&, const Quaternion&, Transform*);
    friend GameObject* Instantiate(const GameObject&, Transform*);
    friend std::shared_ptr<const Prefab> PrefabOf(const GameObject&);

    GameObject(std::string name, Scene& scene);
    void Attach(std::unique_ptr<Component> component);
    /// Delivers Awake/OnEnable or OnDisable after the hierarchy's activity changed.
    void PropagateActivity();

    template <class T>
    void CollectInChildren(bool includeInactive, std::vector<T*>& out) const {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        for (T* c : GetComponents<T>()) {
            out.push_back(c);
        }
        for (int i = 0; i < _transform->childCount(); ++i) {
            _transform->GetChild(i).gameObject().CollectInChildren<T>(includeInactive, out);
        }
    }

    std::string _name;
    Scene* _scene;
    bool _activeSelf = true;
    Transform* _transform = nullptr;  // always _components[0]
    std::vector<std::unique_ptr<Component>> _components;
    std::shared_ptr<const Prefab> _prefab;  // what Instantiate made this object from
    bool _doomed = false;                   // its destroy call-backs ran; freed this frame
};

/// Frees an object or component at the end of this frame (children go with their parent).
void Destroy(Object* object);
inline void Destroy(Object& object) {
    Destroy(&object);
}
template <class T>
void Destroy(const Ref<T>& object) {
    Destroy(static_cast<Object*>(object.Get()));
}
