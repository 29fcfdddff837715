/*
 * Builds object trees by creating a root, recording its prefab on it and running the recipe, all
 * between World's BeginConstruction and EndConstruction. The recorded prefab is what later lets an
 * existing object be instantiated again.
 */
#include "platform/engine/Prefab.h"

#include "platform/engine/World.h"

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    World::BeginConstruction();
    GameObject& root = GameObject::Create(prefab.name, parent);
    // The root holds its own copy of the prefab, so it can be instantiated again after the
    // caller's Prefab is gone.
    root._prefab = std::make_shared<const Prefab>(prefab);
    if (prefab.build) {
        prefab.build(root);
    }
    World::EndConstruction();
    return root;
}

GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    World::BeginConstruction();
    GameObject& root = GameObject::Create(prefab.name, parent);
    root._prefab = std::make_shared<const Prefab>(prefab);
    // Placed before the recipe runs, so build can already read the root's final pose.
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    if (prefab.build) {
        prefab.build(root);
    }
    World::EndConstruction();
    return root;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    if (!original._prefab) {
        return nullptr;
    }
    std::shared_ptr<const Prefab> prefab = original._prefab;
    World::BeginConstruction();
    GameObject& copy = GameObject::Create(original.name(), parent);
    copy._prefab = prefab;
    copy.SetActive(original.activeSelf());
    const Transform& from = original.transform();
    // Local values are copied, so under a different parent the copy may stand elsewhere in the
    // world.
    copy.transform().SetLocalPosition(from.localPosition());
    copy.transform().SetLocalRotation(from.localRotation());
    copy.transform().SetLocalScale(from.localScale());
    if (prefab->build) {
        prefab->build(copy);
    }
    World::EndConstruction();
    return &copy;
}

std::shared_ptr<const Prefab> PrefabOf(const GameObject& object) {
    return object._prefab;
}
