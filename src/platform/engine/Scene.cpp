/*
 * Gives a scene its lookups over the root objects it owns; the pointers handed out are borrowed,
 * never owning.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/GameObject.h"

Scene::Scene(std::string name, int handle) : _name(std::move(name)), _handle(handle) {}

// Defined here, where GameObject is complete, because destroying the unique_ptr roots needs the
// full type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> result;
    result.reserve(_roots.size());
    for (const auto& root : _roots) {
        result.push_back(root.get());
    }
    return result;
}

namespace {
// Depth first, parent before children, so an object deep under an early child wins over a later
// sibling.
GameObject* FindIn(const Transform& t, const std::string& name) {
    if (t.gameObject().name() == name) {
        return &t.gameObject();
    }
    for (int i = 0; i < t.childCount(); ++i) {
        if (GameObject* found = FindIn(t.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}
}  // namespace

GameObject* Scene::FindObject(const std::string& name) const {
    for (const auto& root : _roots) {
        if (GameObject* found = FindIn(root->transform(), name)) {
            return found;
        }
    }
    return nullptr;
}
