#pragma once
// Position, rotation and scale of a scene object, and its place in the object hierarchy.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

enum class Space { World, Self };

/// The transform every scene object has. It owns the object's children.
class Transform final : public Component {
public:
    Transform() = default;

    // Local pose, relative to the parent.
    const Vector3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    const Vector3& localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale);
    /// Local rotation as Euler angles in degrees (z, then x, then y).
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // World pose.
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    /// The world scale, ignoring any skew from rotated parents.
    Vector3 lossyScale() const;

    Vector3 right() const;
    Vector3 up() const;
    Vector3 forward() const;

    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;

    /// Moves by `offset`, in world axes or the object's own.
    void Translate(const Vector3& offset, Space relativeTo = Space::Self);
    /// Turns by Euler angles in degrees, about the object's own axes or the world's.
    void Rotate(const Vector3& degrees, Space relativeTo = Space::Self);
    /// Turns by `degrees` about `axis`.
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    /// Turns about an axis through a world point.
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    /// Points the forward axis at a world point.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vectors::up);

    // Hierarchy.
    Transform* parent() const { return _parent; }
    /// Moves this object under `parent` (null: a root of its scene). With `worldPositionStays`
    /// the world pose is kept; otherwise the local pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// Moves every one of `moving` under `parent` keeping its local pose, as SetParent(parent,
    /// false) one after another would (the same orders of children), but walking each list
    /// they leave once: taking hundreds of objects out of a pool of thousands stays cheap.
    /// Activity changes are raised once all have moved.
    static void SetParentOfAll(const std::vector<Transform*>& moving, Transform& parent);
    int childCount() const { return static_cast<int>(_children.size()); }
    /// The child at `index` (asserts on a bad index).
    Transform& GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    /// The direct child with this name, or a path "a/b/c" of names; null when absent.
    Transform* Find(std::string_view path) const;
    /// True when this is `other` or lies below it.
    bool IsChildOf(const Transform& other) const;
    /// The top of this object's hierarchy.
    Transform& root();

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    friend class GameObject;
    friend class Scene;
    friend class World;

    void MarkDirty();
    std::vector<std::unique_ptr<GameObject>>& SiblingList();
    const std::vector<std::unique_ptr<GameObject>>& SiblingList() const;

    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    mutable Matrix4 _world{1.0f};
    mutable bool _worldDirty = true;
    // This object's place in the list of a SetParentOfAll under way; -1 otherwise.
    int _movingSlot = -1;
};
