#pragma once
// Templates for object trees (prefabs) and the Instantiate operation that builds copies of them.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"

/// A named recipe that builds an object tree: it adds components and children to the root it
/// is given. Copies made from it run the recipe again, so they start from the authored state.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
};

/// Builds a copy of `prefab` under `parent` (or as a root of the active scene), named like the
/// prefab. Awake and OnEnable of the new components run once the whole tree exists, so a
/// component may look up its siblings and children in Awake.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
/// The same, placed at a world position and rotation.
GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// Builds a fresh copy of the prefab `original` was made from, with its name, local pose and
/// active flag; null when `original` was not made from a prefab.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
/// The prefab an object was made from, or null.
std::shared_ptr<const Prefab> PrefabOf(const GameObject& object);
