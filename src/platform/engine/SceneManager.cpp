/*
 * Keeps one shared record of scene builders and scenes, and moves scenes through loading and
 * unloading. Loading creates the scene, runs its builder and then raises the loaded event.
 * Unloading takes two steps: UnloadScene marks the scene and asks for its roots to be destroyed,
 * and DropUnloadedScenes later frees it once no root is left. In between, the scene is still
 * stored, so the lookups here skip scenes that are not loaded.
 */
#include "platform/engine/SceneManager.h"

#include <cassert>
#include <map>
#include <memory>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace {

// `scenes` owns the scenes, including unloaded ones still waiting to be dropped; `active` only
// points into it. `lastHandle` survives Reset, so a handle is not given out again afterwards.
struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* active = nullptr;
    int lastHandle = 0;
};

// Built on the first call, so it can be used before main without depending on initialisation
// order.
SceneState& State() {
    static SceneState state;
    return state;
}

// An inactive or dying object hides its whole subtree. Checking activeSelf is enough because the
// walk starts at a root and stops at the first inactive ancestor.
GameObject* FindActive(const Transform& t, const std::string& name) {
    const GameObject& object = t.gameObject();
    if (!object.activeSelf() || object.IsDestroyPending()) {
        return nullptr;
    }
    if (object.name() == name) {
        return const_cast<GameObject*>(&object);
    }
    for (int i = 0; i < t.childCount(); ++i) {
        if (GameObject* found = FindActive(t.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder build) {
    // Registering a name again replaces its earlier builder.
    State().builders[name] = std::move(build);
}

bool SceneManager::IsRegistered(const std::string& name) {
    return State().builders.contains(name);
}

Scene& SceneManager::CreateScene(const std::string& name) {
    auto& s = State();
    s.scenes.push_back(std::make_unique<Scene>(name, ++s.lastHandle));
    Scene& scene = *s.scenes.back();
    // An active scene that is still loaded keeps its place.
    if (s.active == nullptr || !s.active->isLoaded()) {
        s.active = &scene;
    }
    return scene;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto& s = State();
    auto it = s.builders.find(name);
    if (it == s.builders.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    // An unknown name has returned by now, so a failed load leaves the current scenes alone.
    if (mode == LoadSceneMode::Single) {
        for (auto& scene : s.scenes) {
            if (scene->isLoaded()) {
                UnloadScene(*scene);
            }
        }
        s.active = nullptr;
    }
    Builder build = it->second;  // the builder may register scenes itself
    Scene& scene = CreateScene(name);
    if (mode == LoadSceneMode::Single) {
        s.active = &scene;
    }
    // The reference stays good even if the builder creates more scenes, since the vector holds
    // pointers. In Single mode this scene is already the active one while it is being built.
    build(scene);
    sceneLoaded.Raise(scene);
    return &scene;
}

void SceneManager::UnloadScene(Scene& scene) {
    if (!scene._loaded) {
        return;
    }
    // Cleared first, so a second call does nothing and the search below cannot pick this scene
    // again.
    scene._loaded = false;
    for (auto& root : scene._roots) {
        Destroy(root.get());
    }
    auto& s = State();
    if (s.active == &scene) {
        s.active = nullptr;
        // The earliest scene still loaded takes over. With none left, `active` stays null and
        // GetActiveScene creates "Main" when next asked.
        for (auto& other : s.scenes) {
            if (other->isLoaded()) {
                s.active = other.get();
                break;
            }
        }
    }
}

bool SceneManager::UnloadScene(const std::string& name) {
    Scene* scene = GetSceneByName(name);
    if (scene == nullptr) {
        return false;
    }
    UnloadScene(*scene);
    return true;
}

Scene& SceneManager::GetActiveScene() {
    auto& s = State();
    if (s.active == nullptr) {
        return CreateScene("Main");
    }
    return *s.active;
}

void SceneManager::SetActiveScene(Scene& scene) {
    if (scene.isLoaded()) {
        State().active = &scene;
    }
}

int SceneManager::sceneCount() {
    int n = 0;
    for (const auto& scene : State().scenes) {
        n += scene->isLoaded() ? 1 : 0;
    }
    return n;
}

Scene& SceneManager::GetSceneAt(int index) {
    for (const auto& scene : State().scenes) {
        // Only loaded scenes use up the index. With an unloaded scene followed by A and B, index 1
        // drops to 0 at A and matches B.
        if (scene->isLoaded() && index-- == 0) {
            return *scene;
        }
    }
    assert(false && "scene index out of range");
    return *State().scenes.front();
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (const auto& scene : State().scenes) {
        if (scene->isLoaded() && scene->name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

GameObject* SceneManager::Find(const std::string& name) {
    for (const auto& scene : State().scenes) {
        if (!scene->isLoaded()) {
            continue;
        }
        for (const auto& root : scene->_roots) {
            if (GameObject* found = FindActive(root->transform(), name)) {
                return found;
            }
        }
    }
    return nullptr;
}

void SceneManager::DropUnloadedScenes() {
    auto& s = State();
    for (size_t i = 0; i < s.scenes.size();) {
        Scene& scene = *s.scenes[i];
        if (!scene.isLoaded() && scene._roots.empty()) {
            // Raised before the erase, while listeners can still use the scene.
            sceneUnloaded.Raise(scene);
            s.scenes.erase(s.scenes.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            // Advances only when nothing was erased, as an erase moves the next scene into slot i.
            ++i;
        }
    }
}

void SceneManager::Reset() {
    auto& s = State();
    s.builders.clear();
    for (auto& scene : s.scenes) {
        scene->_loaded = false;
        // Ends only because DestroyNow takes the root out of this list.
        while (!scene->_roots.empty()) {
            World::DestroyNow(*scene->_roots.back());
        }
    }
    s.scenes.clear();
    s.active = nullptr;
}
