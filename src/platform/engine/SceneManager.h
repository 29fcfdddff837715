#pragma once
// Loads scenes by name (from registered builders), additively, and unloads them.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

enum class LoadSceneMode { Single, Additive };

/// Class-wide list of loaded scenes.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    /// Makes a scene loadable by name; `build` creates its objects.
    static void RegisterScene(const std::string& name, Builder build);
    static bool IsRegistered(const std::string& name);
    /// Loads a registered scene (Single first unloads every other scene); null when unknown.
    /// The new scene becomes the active one when it is the only scene.
    static Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Creates an empty scene with this name.
    static Scene& CreateScene(const std::string& name);
    /// Destroys every object of the scene at the end of this frame, then drops the scene.
    static void UnloadScene(Scene& scene);
    /// Unloads the first loaded scene of this name; false when none is loaded.
    static bool UnloadScene(const std::string& name);

    /// The scene new root objects go into (created on first use).
    static Scene& GetActiveScene();
    static void SetActiveScene(Scene& scene);
    static int sceneCount();
    static Scene& GetSceneAt(int index);
    /// The first loaded scene of this name, or null.
    static Scene* GetSceneByName(const std::string& name);

    /// The first object with this name in any loaded scene, active ones only (like a lookup by
    /// name at run time).
    static GameObject* Find(const std::string& name);
    /// The first component of type T in any loaded scene; inactive objects on request.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (int i = 0; i < sceneCount(); ++i) {
            for (GameObject* root : GetSceneAt(i).GetRootGameObjects()) {
                if (root->IsDestroyPending()) {
                    continue;
                }
                if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> result;
        for (int i = 0; i < sceneCount(); ++i) {
            for (GameObject* root : GetSceneAt(i).GetRootGameObjects()) {
                for (T* c : root->GetComponentsInChildren<T>(includeInactive)) {
                    result.push_back(c);
                }
            }
        }
        return result;
    }

    /// Raised after a scene's objects were built.
    static inline Event<Scene&> sceneLoaded{ClassWideEvent{}};
    /// Raised before an unloaded scene is dropped.
    static inline Event<Scene&> sceneUnloaded{ClassWideEvent{}};

    /// Frees scenes whose unloading finished (the engine's end of frame).
    static void DropUnloadedScenes();
    /// Frees every scene at once and forgets the registered builders (tests and shut-down).
    static void Reset();
};
