/*
 * Turns anchors, pivots and sizes into local positions for a tree of interface elements, and maps
 * between their local space and window pixels. A setter first folds in moves made through the
 * Transform, then stores its value and places the element, together with its descendants unless
 * just the anchored position changed. Sizes are worked out on demand by walking up the parents,
 * and a static flag and generation number shared by all elements let an open pass reuse them.
 */
#include "platform/canvas/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Screen.h"

namespace {

// Elements below a plain object are still reached: the search goes down until it meets a
// RectTransform, whose ApplyLayout carries on from there. Since parentRect looks just one level
// up, such an element is anchored in an empty rectangle.
void LayoutChildren(Transform& parent) {
    for (int i = 0; i < parent.childCount(); ++i) {
        Transform& child = parent.GetChild(i);
        if (RectTransform* rect = child.gameObject().GetComponent<RectTransform>()) {
            rect->ApplyLayout();
        } else {
            LayoutChildren(child);
        }
    }
}

Vector2 Flat(const Vector3& v) {
    return {v.x, v.y};
}

}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (RectTransform* existing = object.GetComponent<RectTransform>()) {
        return *existing;
    }
    return object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    SyncFromTransform();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    SetAnchors(anchor, _anchorMax);
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    SetAnchors(_anchorMin, anchor);
}

// The anchored position is kept while its reference point moves, so the element shifts. In a
// parent 200 wide with both pivots centred, taking both x anchors from 0.5 to 1 moves the
// reference from 0 to 100, and the element 100 to the right.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SyncFromTransform();
    InvalidateSizes();
    _anchorMin = min;
    _anchorMax = max;
    ApplyLayout();
}

void RectTransform::SetPivot(Vector2 pivot) {
    SyncFromTransform();
    InvalidateSizes();
    _pivot = pivot;
    ApplyLayout();
}

Vector2 RectTransform::anchoredPosition() const {
    SyncFromTransform();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // A pending move must be taken in before it is overwritten. Otherwise ApplyOwnPosition would
    // find it afterwards and add it on top: a Transform moved by 10 and then set to 50 here would
    // end up at 60.
    SyncFromTransform();
    _anchoredPosition = position;
    // Children are placed from this element's size and pivot, not its position, so they need no
    // new layout and cached sizes stay valid.
    ApplyOwnPosition();
}

void RectTransform::SetSizeDelta(Vector2 delta) {
    SyncFromTransform();
    InvalidateSizes();
    _sizeDelta = delta;
    ApplyLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis != 0 && axis != 1) {
        return;
    }
    RectTransform* parent = parentRect();
    float parentSize = parent != nullptr ? parent->rect().size()[axis] : 0;
    Vector2 delta = _sizeDelta;
    // The size formula solved for the delta: a width of 300 in a parent 800 wide with anchors 0.25
    // and 0.75 needs 300 - 800 * 0.5 = -100.
    delta[axis] = size - parentSize * (_anchorMax[axis] - _anchorMin[axis]);
    SetSizeDelta(delta);
}

void RectTransform::SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                              Vector2 anchoredPosition, Vector2 sizeDelta) {
    SyncFromTransform();
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _pivot = pivot;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = sizeDelta;
    ApplyLayout();
}

// Just the outermost pass opens and closes the cache, so a nested one can end without cutting it
// short. The new generation discards sizes left over from an earlier pass.
RectTransform::SizeCachePass::SizeCachePass() : _outer(!_sizePassOpen) {
    if (_outer) {
        _sizePassOpen = true;
        InvalidateSizes();
    }
}

RectTransform::SizeCachePass::~SizeCachePass() {
    if (_outer) {
        _sizePassOpen = false;
    }
}

Vector2 RectTransform::ComputeSize() const {
    if (_sizePassOpen && _cachedGeneration == _sizeGeneration) {
        return _cachedSize;
    }
    Vector2 size;
    // A root canvas takes its size from the canvas and ignores its anchors and size delta, which
    // also ends the walk up the parents.
    if (Canvas* c = _canvas.Get(); c != nullptr && c->isRootCanvas()) {
        size = c->CanvasSize();
    } else {
        RectTransform* parent = parentRect();
        Vector2 parentSize = parent != nullptr ? parent->ComputeSize() : Vector2{0, 0};
        size = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
    }
    if (_sizePassOpen) {
        _cachedGeneration = _sizeGeneration;
        _cachedSize = size;
    }
    return size;
}

Rect RectTransform::rect() const {
    Vector2 size = ComputeSize();
    // With a size of 200 by 100 and a pivot of (0.25, 0), the rectangle runs from (-50, 0) to
    // (150, 100).
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = rect();
    const Matrix4& m = transform().localToWorldMatrix();
    const Vector2 local[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) {
        corners[i] = Vector3(m * Vector4(local[i], 0, 1));
    }
}

Rect RectTransform::WindowRect() const {
    Vector3 corners[4];
    GetWorldCorners(corners);
    float height = static_cast<float>(Screen::height());
    float xMin = corners[0].x, xMax = corners[0].x;
    // Turning y over swaps lowest and highest, so the extremes are gathered from the flipped
    // values.
    float yMin = height - corners[0].y, yMax = yMin;
    for (const Vector3& c : corners) {
        xMin = std::min(xMin, c.x);
        xMax = std::max(xMax, c.x);
        yMin = std::min(yMin, height - c.y);
        yMax = std::max(yMax, height - c.y);
    }
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

Vector2 RectTransform::WindowCenter() const {
    Rect r = rect();
    Vector3 world = Vector3(transform().localToWorldMatrix() * Vector4(r.center(), 0, 1));
    return {world.x, static_cast<float>(Screen::height()) - world.y};
}

bool RectTransform::WindowPointToLocal(Vector2 windowPoint, Vector2& local) const {
    const Matrix4& toWorld = transform().localToWorldMatrix();
    float det = glm::determinant(toWorld);
    // Written as a negation so that a not-a-number determinant is refused too.
    if (!(std::abs(det) > 1e-12f)) {
        return false;
    }
    // The window point is a line through the interface along z; meet it with the element's
    // plane (local z = 0), which also covers elements tilted out of the screen plane.
    Matrix4 toLocal = glm::inverse(toWorld);
    Vector3 world{windowPoint.x, static_cast<float>(Screen::height()) - windowPoint.y, 0};
    Vector3 origin = Vector3(toLocal * Vector4(world, 1));
    Vector3 along = Vector3(toLocal * Vector4(0, 0, 1, 0));
    // The element is seen edge-on: the line runs parallel to its plane and meets it nowhere
    // usable.
    if (std::abs(along.z) < 1e-9f) {
        return false;
    }
    float t = -origin.z / along.z;
    Vector3 p = origin + along * t;
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        return false;
    }
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ContainsWindowPoint(Vector2 windowPoint) const {
    Vector2 local;
    return WindowPointToLocal(windowPoint, local) && rect().Contains(local);
}

void RectTransform::ApplyLayout() {
    ApplyOwnPosition();
    LayoutChildren(transform());
}

// Compares the Transform with what was last seen or written here. It runs from const getters too,
// which is why the fields it updates are mutable.
void RectTransform::SyncFromTransform() const {
    Vector2 local = Flat(transform().localPosition());
    Transform* parent = transform().parent();
    if (!_synced || parent != _appliedParent.Get()) {
        // New here, or moved under another parent: the position it has now is where it
        // stays, measured from the new anchor reference.
        _anchoredPosition = local - AnchorReference();
    } else if (local != _appliedLocal) {
        // Same parent, so the difference is a move made from outside, and the anchored position
        // shifts by the same amount.
        _anchoredPosition += local - _appliedLocal;
    }
    _appliedLocal = local;
    _appliedParent = Ref<Transform>(parent);
    _synced = true;
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* parent = parentRect();
    Rect area = parent != nullptr ? parent->rect() : Rect{};
    Vector2 lo = area.min() + _anchorMin * area.size();
    Vector2 hi = area.min() + _anchorMax * area.size();
    return lo + (hi - lo) * _pivot;
}

void RectTransform::ApplyOwnPosition() {
    if (Canvas* c = _canvas.Get(); c != nullptr && c->isRootCanvas()) {
        return;  // the canvas places itself over the window
    }
    // Without this, a move made by a tween since the last layout would be overwritten below
    // instead of kept.
    SyncFromTransform();
    Vector2 target = AnchorReference() + _anchoredPosition;
    Vector3 local = transform().localPosition();
    if (local.x != target.x || local.y != target.y) {
        transform().SetLocalPosition({target.x, target.y, local.z});
    }
    // Remembered so that the next sync does not take the layout's own write for an outside move.
    _appliedLocal = target;
}
