/*
 * Turns the router's pointer events into handler calls on interface objects. A press raycasts once
 * and stores the press and drag objects it found in a record for that pointer; later moves and the
 * release work from the record, not from what is under the pointer by then, and the click alone
 * raycasts again. A drag begins with the press or once the travel reaches the threshold, and if it
 * belongs to another object than the press, the press ends there. The records and the threshold
 * live in one static layer, which the class-state reset empties.
 */
#include "platform/canvas/EventSystem.h"

#include <cmath>
#include <vector>

#include "platform/canvas/CanvasSystem.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/PointerHandlers.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/PointerLayer.h"
#include "platform/input/PointerRouter.h"

namespace {

constexpr float kDefaultDragThreshold = 10;

// The cast finds a handler interface on a component of whatever class. Disabled components don't
// count, so a search upwards passes them by and can reach a parent's handler.
template <class Handler>
bool HasHandler(const GameObject& object) {
    bool found = false;
    object.ForEachComponent<Component>([&found](Component& c) {
        found = found || (c.isActiveAndEnabled() && dynamic_cast<Handler*>(&c) != nullptr);
    });
    return found;
}

/// The nearest object from `start` upwards with an enabled handler of this kind.
template <class Handler>
GameObject* FindHandlerObject(GameObject* start) {
    for (Transform* t = start != nullptr ? &start->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        if (HasHandler<Handler>(t->gameObject())) {
            return &t->gameObject();
        }
    }
    return nullptr;
}

/// Calls every enabled handler of this kind on `object`. They are gathered first, so a
/// handler may add, remove or destroy components (or the object) safely.
template <class Handler, class Call>
void Execute(const Ref<GameObject>& object, Call call) {
    GameObject* o = object.Get();
    if (o == nullptr) {
        return;
    }
    o->ForEachComponentGathered<Handler>([&call](Component& c, Handler& handler) {
        if (c.isActiveAndEnabled() && !c.IsDestroyPending()) {
            call(handler);
        }
    });
}

// One enabled drag handler that declines the threshold is enough to start the drag with the press.
bool DragWantsThreshold(const GameObject& object) {
    bool wants = true;
    object.ForEachComponent<Component>([&wants](Component& c) {
        if (auto* h = dynamic_cast<IDragHandler*>(&c); h != nullptr && c.isActiveAndEnabled()) {
            wants = wants && h->UsesDragThreshold();
        }
    });
    return wants;
}

// The object a press on `raw` goes to: its nearest press handler, else its nearest click one.
GameObject* PressHandlerObject(GameObject* raw) {
    // A press handler higher up wins over a click handler nearer to `raw`, because the whole chain
    // is searched for the first kind before the second is tried.
    GameObject* press = FindHandlerObject<IPointerDownHandler>(raw);
    return press != nullptr ? press : FindHandlerObject<IPointerClickHandler>(raw);
}

// Looks for click handlers alone, unlike PressHandlerObject; PointerUp compares the result with
// the object that took the press.
GameObject* ClickTargetAt(Vector2 position) {
    Graphic* hit = CanvasSystem::Raycast(position);
    return hit != nullptr ? FindHandlerObject<IPointerClickHandler>(&hit->gameObject()) : nullptr;
}

class InterfaceLayer final : public PointerLayer {
public:
    bool IsInterface() const override { return true; }

    // A hit claims the press even when no handler is found at or above it, so a plain picture
    // still blocks what lies behind.
    bool PointerDown(const PointerEvent& e) override {
        Graphic* hit = CanvasSystem::Raycast(e.position);
        if (hit == nullptr) {
            return false;
        }
        PointerEventData data;
        data.pointerId = e.pointerId;
        data.position = e.position;
        data.pressPosition = e.position;
        GameObject* raw = &hit->gameObject();
        GameObject* press = PressHandlerObject(raw);
        data.rawPointerPress = Ref<GameObject>(raw);
        data.pointerPress = Ref<GameObject>(press);
        data.pointerDrag = Ref<GameObject>(FindHandlerObject<IDragHandler>(raw));
        // A record left under the same id is overwritten, so an id never has two records and Find
        // stays unambiguous.
        PointerEventData* stored = Find(e.pointerId);
        if (stored == nullptr) {
            stored = &presses.emplace_back();
        }
        *stored = data;

        Execute<IPointerDownHandler>(
            stored->pointerPress, [stored](IPointerDownHandler& h) { h.OnPointerDown(*stored); });
        // The drag object is read from its reference again because the press handlers have just
        // run and may have destroyed it.
        if (GameObject* drag = stored->pointerDrag.Get();
            drag != nullptr && !DragWantsThreshold(*drag)) {
            BeginDrag(*stored);
        }
        return true;
    }

    void PointerMove(const PointerEvent& e) override {
        PointerEventData* found = Find(e.pointerId);
        if (found == nullptr) {
            return;
        }
        PointerEventData& data = *found;
        data.position = e.position;
        data.delta = e.delta;
        // The straight distance from the press point counts, not the path travelled: with a
        // threshold of 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and begins
        // the drag. The same event then goes on to deliver the first OnDrag.
        if (!data.dragging && data.pointerDrag &&
            glm::length(data.position - data.pressPosition) >= threshold) {
            BeginDrag(data);
        }
        if (data.dragging) {
            Execute<IDragHandler>(data.pointerDrag, [&data](IDragHandler& h) { h.OnDrag(data); });
        }
    }

    void PointerUp(const PointerEvent& e) override {
        PointerEventData* found = Find(e.pointerId);
        if (found == nullptr) {
            return;
        }
        // The record is copied and erased before any handler runs, so the handlers get data that
        // outlives the erase and the pointer already counts as released.
        PointerEventData data = *found;
        presses.erase(presses.begin() + (found - presses.data()));
        data.position = e.position;
        data.delta = e.delta;
        Execute<IPointerUpHandler>(data.pointerPress,
                                   [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
        GameObject* press = data.pointerPress.Get();
        // A click needs a real release (another phase ends the press without one), a press object
        // that survived its up handlers, and the pointer back over that same object. A drag on the
        // press object itself leaves eligibleForClick alone, so it can still end in a click.
        if (e.phase == PointerEvent::Phase::Up && press != nullptr && data.eligibleForClick &&
            ClickTargetAt(e.position) == press) {
            Execute<IPointerClickHandler>(
                data.pointerPress, [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
        if (data.dragging) {
            Execute<IEndDragHandler>(data.pointerDrag,
                                     [&data](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
    }

    // The pointers held down, by pointer id: a list that keeps its room, so a press and its
    // release allocate nothing. Only this layer's own events change it.
    std::vector<PointerEventData> presses;
    float threshold = kDefaultDragThreshold;

private:
    // The returned pointer holds only until `presses` grows or loses an entry.
    PointerEventData* Find(int pointerId) {
        for (PointerEventData& press : presses) {
            if (press.pointerId == pointerId) {
                return &press;
            }
        }
        return nullptr;
    }

    static void BeginDrag(PointerEventData& data) {
        data.dragging = true;
        if (data.pointerPress.Get() != data.pointerDrag.Get()) {
            // The drag belongs to another object (a scrolling parent): the press is over.
            Execute<IPointerUpHandler>(data.pointerPress,
                                       [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // With the press reference emptied, the later release finds no object to send a second
            // OnPointerUp to, and no click follows.
            data.eligibleForClick = false;
            data.pointerPress.Reset();
        }
        Execute<IBeginDragHandler>(data.pointerDrag,
                                   [&data](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
};

// Built on first use, so code running during static initialisation can reach it whatever the order
// of the files.
InterfaceLayer& Layer() {
    static InterfaceLayer layer;
    return layer;
}

// Held presses are dropped without an up or end-drag call to their handlers.
const ClassStateReset eventSystemReset{[] {
    Layer().presses.clear();
    Layer().threshold = kDefaultDragThreshold;
}};

}  // namespace

void EventSystem::Install() {
    Input::Install();
    PointerRouter::AddLayer(Layer(), PointerRouter::kInterfaceOrder);
    CanvasSystem::Install();
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    if (PointerRouter::IsHeldByInterface(pointerId)) {
        return true;
    }
    const PointerState* pointer = Input::GetPointer(pointerId);
    // A press owned by another layer doesn't count as over the interface, even while it crosses an
    // element: a drag begun in the scene stays a scene drag when it passes over a button.
    if (pointer == nullptr || (pointer->isDown && PointerRouter::OwnerOf(pointerId) != nullptr)) {
        return false;
    }
    return IsOverUI(pointer->position);
}

bool EventSystem::IsPointerOverUI() {
    return IsPointerOverUI(Input::primaryPointerId());
}

bool EventSystem::IsOverUI(Vector2 windowPoint) {
    return CanvasSystem::Raycast(windowPoint) != nullptr;
}

// Shares PressHandlerObject with PointerDown, so both agree. Null doesn't mean the point is free:
// a target without handlers gives null here but true from IsOverUI.
GameObject* EventSystem::PressTargetAt(Vector2 windowPoint) {
    Graphic* hit = CanvasSystem::Raycast(windowPoint);
    return hit != nullptr ? PressHandlerObject(&hit->gameObject()) : nullptr;
}

// Handlers get default event data, and parents aren't searched: an object without a click handler
// of its own ignores the call.
void EventSystem::Click(GameObject& object) {
    Execute<IPointerClickHandler>(Ref<GameObject>(&object),
                                  [](IPointerClickHandler& h) { h.OnPointerClick({}); });
}

float EventSystem::pixelDragThreshold() {
    return Layer().threshold;
}

void EventSystem::SetPixelDragThreshold(float pixels) {
    // Negative, infinite and not-a-number values all become 0, with which the first move event
    // begins the drag.
    Layer().threshold = std::isfinite(pixels) && pixels > 0 ? pixels : 0;
}
