#pragma once
// A scene: a named set of root objects that is loaded and unloaded as a whole.

#include <memory>
#include <string>
#include <vector>

class GameObject;

/// Owns its root objects (and through them every object of the scene).
class Scene {
public:
    explicit Scene(std::string name, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    /// A number unique to this load of the scene.
    int handle() const { return _handle; }
    bool isLoaded() const { return _loaded; }
    int rootCount() const { return static_cast<int>(_roots.size()); }
    /// The root objects in order.
    std::vector<GameObject*> GetRootGameObjects() const;
    /// The first object with this name anywhere in the scene (active or not), or null.
    GameObject* FindObject(const std::string& name) const;

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class World;

    std::string _name;
    int _handle;
    bool _loaded = true;
    std::vector<std::unique_ptr<GameObject>> _roots;
};
