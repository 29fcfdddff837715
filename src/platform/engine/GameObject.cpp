/*
 * Builds scene objects and carries changes of activity to their components. Parents own their
 * children and scenes their roots, so Create returns only a reference. Attach and
 * PropagateActivity follow one order, Awake before OnEnable, and go through World, which also
 * queues destruction.
 */
#include "platform/engine/GameObject.h"

#include <cassert>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

GameObject::GameObject(std::string name, Scene& scene) : _name(std::move(name)), _scene(&scene) {
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    // Marked by hand, because the transform skips Attach and so is not passed to Awaken there.
    transform->_awoken = true;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    if (parent != nullptr) {
        std::unique_ptr<GameObject> object(
            new GameObject(std::move(name), parent->gameObject().scene()));
        GameObject& ref = *object;
        object->_transform->_parent = parent;
        parent->_children.push_back(std::move(object));
        return ref;
    }
    return Create(std::move(name), SceneManager::GetActiveScene());
}

GameObject& GameObject::Create(std::string name, Scene& scene) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), scene));
    GameObject& ref = *object;
    scene._roots.push_back(std::move(object));
    return ref;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = _transform; t != nullptr; t = t->parent()) {
        if (!t->gameObject()._activeSelf) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    // Written first, because activeInHierarchy reads it. Under an inactive parent, switching on
    // still takes the inactive branch.
    _activeSelf = active;
    PropagateActivity();
}

void GameObject::PropagateActivity() {
    bool active = activeInHierarchy();
    // Index loops: a call-back may add components or children while we walk.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (c.IsDestroyPending()) {
            continue;
        }
        if (active) {
            if (World::IsConstructing() && !c._awoken) {
                continue;  // wakes when the construction ends
            }
            World::Awaken(c);
            // Read after Awaken, since Awake may have switched the component off.
            if (c._enabled) {
                World::DeliverEnable(c);
            }
        } else {
            World::DeliverDisable(c);
            World::StopRoutinesOf(c);
        }
    }
    for (int i = 0; i < _transform->childCount(); ++i) {
        GameObject& child = _transform->GetChild(i).gameObject();
        // A child switched off itself was inactive before and stays so, with everything below it.
        if (child._activeSelf) {
            child.PropagateActivity();
        }
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Back pointer and ownership come before Awake, so it can already use gameObject() and find
    // itself with GetComponent.
    component->_gameObject = this;
    Component& ref = *component;
    _components.push_back(std::move(component));
    if (World::IsConstructing()) {
        World::DeferAwake(ref);
        return;
    }
    if (activeInHierarchy()) {
        World::Awaken(ref);
        // Awake may have disabled or destroyed the component.
        if (ref._enabled && !ref.IsDestroyPending()) {
            World::DeliverEnable(ref);
        }
    }
}

void Destroy(Object* object) {
    if (object == nullptr || object->IsDestroyPending()) {
        return;
    }
    assert(dynamic_cast<Transform*>(object) == nullptr && "destroy the object, not its transform");
    // Queued, not freed at once: callers up the stack may still be running inside this object.
    World::QueueDestroy(*object);
}
