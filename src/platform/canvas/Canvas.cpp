/*
 * Works out where a canvas stands among its ancestors and fits a root canvas to the window. Root,
 * sorting order, scale and inset are looked up through the parent transforms on each call, so they
 * follow reparenting and enabling at once. Enabling and disabling keep the CanvasSystem registry
 * current, and UpdateLayout places a root before laying out its rectangle.
 */
#include "platform/canvas/Canvas.h"

#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/CanvasSystem.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/RectTransform.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Screen.h"

namespace {

const Canvas* ParentCanvas(const Canvas& canvas) {
    for (Transform* t = canvas.transform().parent(); t != nullptr; t = t->parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c != nullptr && c->enabled()) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace

void Canvas::Awake() {
    RectTransform::Of(gameObject())._canvas = Ref<Canvas>(this);
    // Pointers can only reach an interface once routing is part of the frame loop.
    EventSystem::Install();
}

void Canvas::OnEnable() {
    CanvasSystem::Register(*this);
}

void Canvas::OnDisable() {
    CanvasSystem::Unregister(*this);
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    while (const Canvas* parent = ParentCanvas(*root)) {
        root = parent;
    }
    return *root;
}

int Canvas::EffectiveSortingOrder() const {
    const Canvas* c = this;
    // Climbs until a canvas overrides sorting or has no parent canvas: order 5 without the
    // override, inside a root of order 2, gives 2.
    while (!c->overrideSorting) {
        const Canvas* parent = ParentCanvas(*c);
        if (parent == nullptr) {
            break;
        }
        c = parent;
    }
    return c->sortingOrder;
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    const CanvasScaler* scaler = root.gameObject().GetComponent<CanvasScaler>();
    if (scaler == nullptr || !scaler->enabled()) {
        return 1;
    }
    return scaler->ScaleFactorFor(
        {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

float Canvas::BottomInset() const {
    return rootCanvas().ignoreBottomInset ? 0.0f : static_cast<float>(Screen::bottomInset());
}

// An 800 by 600 window with a 100 pixel inset at scale 2 gives 400 by 250 units.
Vector2 Canvas::CanvasSize() const {
    float scale = scaleFactor();
    return Vector2{static_cast<float>(Screen::width()),
                   static_cast<float>(Screen::height()) - BottomInset()} /
           scale;
}

RectTransform& Canvas::rectTransform() const {
    return RectTransform::Of(gameObject());
}

void Canvas::UpdateLayout() {
    RectTransform& rect = rectTransform();
    if (isRootCanvas()) {
        float scale = scaleFactor();
        // Window y grows upwards here: the area above the inset is centred above it.
        Vector3 centre{Screen::width() * 0.5f, (Screen::height() + BottomInset()) * 0.5f, 0};
        Transform& t = transform();
        // Each setter runs only when its value differs, so an unchanged window leaves the
        // transform untouched.
        if (t.rotation() != QuaternionIdentity()) {
            t.SetRotation(QuaternionIdentity());
        }
        if (t.position() != centre) {
            t.SetPosition(centre);
        }
        if (t.localScale() != Vector3{scale, scale, 1}) {
            t.SetLocalScale({scale, scale, 1});
        }
        // The position set above is the area's centre, so the pivot must be the middle for the
        // rectangle to cover it evenly.
        rect._pivot = {0.5f, 0.5f};
    }
    rect.ApplyLayout();
}
