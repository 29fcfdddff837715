/*
 * Places objects in a tree and converts between local and world space. The local position,
 * rotation and scale are what is stored; the world matrix is a cache that setters mark stale down
 * the tree and localToWorldMatrix rebuilds when asked. World-space setters convert through the
 * parent and end in the local setters, so the cache is marked in one way. The tree also carries
 * ownership: an object sits in its parent's child list or, without a parent, in its scene's root
 * list, and re-parenting moves that owner, then updates scene and activity.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cassert>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace {

// Scaling the rotation's columns applies scale first, then rotation; the fourth column adds the
// translation last.
Matrix4 LocalMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

}  // namespace

// Keeps the rule that everything below a dirty transform is dirty too, which is what lets the walk
// stop early. Code that changes a local value must call this, or world readings stay old.
void Transform::MarkDirty() {
    if (_worldDirty) {
        // Children of a dirty transform are dirty already.
        return;
    }
    _worldDirty = true;
    for (auto& child : _children) {
        child->transform().MarkDirty();
    }
}

void Transform::SetLocalPosition(const Vector3& position) {
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Keeps the quaternion at unit length, so rounding from repeated turns does not build up and
    // skew the matrix.
    _localRotation = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
    _localScale = scale;
    MarkDirty();
}

Vector3 Transform::localEulerAngles() const {
    return EulerFromQuaternion(_localRotation);
}

// Only the quaternion is kept, so reading the angles back may give different numbers for the same
// rotation.
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(QuaternionFromEuler(degrees));
}

// Rebuilds stale ancestors first through the recursion, so a clean transform never sits below a
// dirty one, as MarkDirty expects. The result refers to the cache, and its contents change with a
// later rebuild; copy it to keep an old pose.
const Matrix4& Transform::localToWorldMatrix() const {
    if (_worldDirty) {
        Matrix4 local = LocalMatrix(_localPosition, _localRotation, _localScale);
        _world = _parent != nullptr ? _parent->localToWorldMatrix() * local : local;
        _worldDirty = false;
    }
    return _world;
}

// Inverted anew on each call, so keep the result when converting many points. It needs a non-zero
// scale on each axis up the parent chain.
Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    return Vector3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vector3& position) {
    // Undoes the parent's whole matrix. Under an unrotated parent at x = 10 with scale 2, world x
    // = 14 becomes local x = 2.
    SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(position) : position);
}

// Multiplies rotations up the chain instead of reading the matrix, so scale cannot distort the
// result.
Quaternion Transform::rotation() const {
    return _parent != nullptr ? _parent->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(_parent != nullptr ? glm::inverse(_parent->rotation()) * rotation : rotation);
}

Vector3 Transform::eulerAngles() const {
    return EulerFromQuaternion(rotation());
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(QuaternionFromEuler(degrees));
}

// A plain product per axis. It ignores rotation, so it is only approximate when a rotated child
// sits under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    return _parent != nullptr ? _parent->lossyScale() * _localScale : _localScale;
}

Vector3 Transform::right() const {
    return rotation() * Vectors::right;
}
Vector3 Transform::up() const {
    return rotation() * Vectors::up;
}
Vector3 Transform::forward() const {
    return rotation() * Vectors::forward;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return Vector3(localToWorldMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Vector3(worldToLocalMatrix() * Vector4(point, 1.0f));
}

// Uses rotation alone, so position and scale have no effect and the length is kept.
Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return glm::inverse(rotation()) * direction;
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    // Self turns the offset with this transform but does not scale it: one unit forward is one
    // world unit.
    Vector3 worldOffset = relativeTo == Space::World ? offset : TransformDirection(offset);
    SetPosition(position() + worldOffset);
}

void Transform::Rotate(const Vector3& degrees, Space relativeTo) {
    Quaternion turn = QuaternionFromEuler(degrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; on the left, as below,
        // about the world's.
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    Vector3 worldAxis = relativeTo == Space::Self ? TransformDirection(axis) : axis;
    SetRotation(QuaternionAngleAxis(degrees, worldAxis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion turn = QuaternionAngleAxis(degrees, axis);
    // Swings the offset from the point, then turns the object by the same amount. Half a turn
    // about up around the origin takes (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 direction = target - position();
    // A target this close gives no usable direction, so the rotation stays as it was.
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    direction = glm::normalize(direction);
    Vector3 upAxis = worldUp;
    // Within about 0.8 degrees of worldUp, in either direction, the cross product below would be
    // nearly zero. Another axis stands in: up, or forward when the view itself is close to
    // vertical.
    if (std::abs(glm::dot(direction, glm::normalize(worldUp))) > 0.9999f) {
        upAxis = std::abs(direction.y) < 0.9f ? Vectors::up : Vectors::forward;
    }
    // Left-handed look rotation: forward = direction, right = up x forward.
    Vector3 rightAxis = glm::normalize(glm::cross(upAxis, direction));
    // Already unit length, as both inputs are perpendicular unit vectors.
    Vector3 trueUp = glm::cross(direction, rightAxis);
    glm::mat3 basis(rightAxis, trueUp, direction);
    SetRotation(glm::quat_cast(basis));
}

// Depends on `_parent`, so fetch the list before changing the parent.
std::vector<std::unique_ptr<GameObject>>& Transform::SiblingList() {
    return _parent != nullptr ? _parent->_children : gameObject()._scene->_roots;
}

const std::vector<std::unique_ptr<GameObject>>& Transform::SiblingList() const {
    return _parent != nullptr ? _parent->_children : gameObject()._scene->_roots;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Setting the same parent again keeps the sibling position.
    if (parent == _parent) {
        return;
    }
    assert((parent == nullptr || !parent->IsChildOf(*this)) &&
           "a transform cannot be its own ancestor");
    // Still refuses a cycle where asserts are compiled out. IsChildOf counts the transform itself,
    // so this covers self-parenting too.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        return;
    }
    // The world pose is only needed when it stays.
    Vector3 worldPosition = worldPositionStays ? position() : Vector3{};
    Quaternion worldRotation = worldPositionStays ? rotation() : Quaternion{};
    Vector3 worldScale = worldPositionStays ? lossyScale() : Vector3{};
    bool wasActive = gameObject().activeInHierarchy();

    auto& from = SiblingList();
    // Compared by owner pointer, so the walk reads only the list itself: a pool parent holds
    // thousands of objects and a block takes hundreds of them out one by one.
    const GameObject* owner = &gameObject();
    auto it =
        std::find_if(from.begin(), from.end(), [owner](const auto& o) { return o.get() == owner; });
    assert(it != from.end());
    // Ownership is held here between the two lists, so erasing the emptied slot does not destroy
    // the object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);

    _parent = parent;
    if (parent != nullptr) {
        parent->_children.push_back(std::move(self));
        // An object always lives in its parent's scene. A subtree already shares its root's
        // scene, so the walk (and its stack) is needed only when the scene changes: turning
        // the block re-parents its cubes every frame within one scene.
        Scene* scene = parent->gameObject()._scene;
        std::vector<Transform*> stack;
        if (gameObject()._scene != scene) {
            stack.push_back(this);
        }
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject()._scene = scene;
            for (auto& c : t->_children) {
                stack.push_back(&c->transform());
            }
        }
    } else {
        // Without a parent, the object goes to the end of its current scene's roots.
        gameObject()._scene->_roots.push_back(std::move(self));
    }
    // Cleared first, because MarkDirty returns at once on a transform already marked.
    _worldDirty = false;
    MarkDirty();

    if (worldPositionStays) {
        SetRotation(worldRotation);
        SetPosition(worldPosition);
        Vector3 parentScale = parent != nullptr ? parent->lossyScale() : Vectors::one;
        // World scale 3 under a parent scale of 2 becomes local 1.5. A parent axis of almost zero
        // cannot be divided out, so the world value is used as it is.
        auto divide = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
        SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    // Compares activity under the old and new parents, so a move that changes nothing sends no
    // notice.
    if (wasActive != gameObject().activeInHierarchy()) {
        gameObject().PropagateActivity();
    }
}

// Moves many transforms at once, keeping their local poses and appending them in the order given.
// Each source list is compacted once, instead of being searched and erased from for each object.
void Transform::SetParentOfAll(const std::vector<Transform*>& moving, Transform& parent) {
    std::vector<Transform*> movers;
    std::vector<bool> wasActive;
    std::vector<std::vector<std::unique_ptr<GameObject>>*> lists;
    movers.reserve(moving.size());
    wasActive.reserve(moving.size());
    for (Transform* t : moving) {
        // What SetParent would leave alone, or has moved already by the time it came to it.
        if (t == nullptr || t->_parent == &parent || t->_movingSlot >= 0 || parent.IsChildOf(*t)) {
            continue;
        }
        // Serves both as the index into `taken` and as the mark that makes a repeated entry get
        // skipped.
        t->_movingSlot = static_cast<int>(movers.size());
        movers.push_back(t);
        wasActive.push_back(t->gameObject().activeInHierarchy());
        auto* list = &t->SiblingList();
        if (std::find(lists.begin(), lists.end(), list) == lists.end()) {
            lists.push_back(list);
        }
    }
    // One pass over each list left: the movers come out, the others keep their order.
    std::vector<std::unique_ptr<GameObject>> taken(movers.size());
    // A mover may lie under another mover. Only owners move, not the objects, so the collected
    // list addresses stay valid. The new parent's own list is never among them, since its children
    // were skipped above.
    for (auto* list : lists) {
        // Trails the reading position: from A, M, B with M moving, B goes into M's slot and the
        // erase cuts the leftover third slot.
        auto kept = list->begin();
        for (auto& object : *list) {
            const int slot = object->transform()._movingSlot;
            if (slot >= 0) {
                taken[static_cast<size_t>(slot)] = std::move(object);
            } else {
                *kept++ = std::move(object);
            }
        }
        list->erase(kept, list->end());
    }
    Scene* scene = parent.gameObject()._scene;
    parent._children.reserve(parent._children.size() + movers.size());
    std::vector<Transform*> stack;
    for (size_t i = 0; i < movers.size(); ++i) {
        Transform& t = *movers[i];
        // Must go back to -1, or a later call would take this transform for one already collected.
        t._movingSlot = -1;
        t._parent = &parent;
        parent._children.push_back(std::move(taken[i]));
        if (t.gameObject()._scene != scene) {
            stack.push_back(&t);
        }
        while (!stack.empty()) {
            Transform* below = stack.back();
            stack.pop_back();
            below->gameObject()._scene = scene;
            for (auto& c : below->_children) {
                stack.push_back(&c->transform());
            }
        }
        t._worldDirty = false;
        t.MarkDirty();
    }
    // Runs after all movers are linked, so activity is read and passed on in the finished tree.
    for (size_t i = 0; i < movers.size(); ++i) {
        if (wasActive[i] != movers[i]->gameObject().activeInHierarchy()) {
            movers[i]->gameObject().PropagateActivity();
        }
    }
}

Transform& Transform::GetChild(int index) const {
    assert(index >= 0 && index < childCount());
    return _children[static_cast<size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    const auto& list = SiblingList();
    const GameObject* self = &gameObject();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == self) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    int current = GetSiblingIndex();
    // The list holds at least this object, so the upper bound is not negative; an index past the
    // end means last.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (current < 0 || current == index) {
        return;
    }
    auto self = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    // The index counts places after the removal. Moving A to 2 in A, B, C leaves B, C, and
    // inserting at 2 gives B, C, A.
    list.insert(list.begin() + index, std::move(self));
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1);
}

// Follows exact child names separated by slashes, taking the first match at each level without
// trying a later sibling of the same name. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->name() == part) {
                next = &child->transform();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        // For "Arm/Hand" this leaves "Hand" for the next round; with no slash left the path
        // empties and the loop ends.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself, which the cycle checks rely on.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent != nullptr) {
        t = t->_parent;
    }
    return *t;
}
