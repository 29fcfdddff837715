/*
 * A press is turned into a ray, and the box collider it hits is remembered with its object under
 * the pointer's id. The release goes to that same object wherever the pointer is by then, and
 * counts as a click only if a second ray still hits the same collider. PointerMove is not
 * overridden, so drags have no effect here. Rays come from the source that was set or else from
 * the main camera.
 */
#include "platform/input/ScenePointer.h"

#include <vector>

#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/input/IScenePointerHandler.h"
#include "platform/input/Physics.h"
#include "platform/input/PointerLayer.h"
#include "platform/input/PointerRouter.h"

namespace {

struct Press {
    int pointerId;
    Ref<BoxCollider> collider;
    Ref<GameObject> object;
};

// Calls `call` on every enabled handler of `object`. The handlers are gathered first so that
// one of them may add or remove components.
template <class Call>
void ForEachHandler(GameObject& object, Call call) {
    object.ForEachComponentGathered<IScenePointerHandler>(
        [&call](Component& c, IScenePointerHandler& handler) {
            if (c.isActiveAndEnabled()) {
                call(handler);
            }
        });
}

class SceneLayer final : public PointerLayer {
public:
    bool PointerDown(const PointerEvent& e) override {
        RaycastHit hit;
        // Without a hit the press is declined, so the router records no capture and offers it to
        // any later layer.
        if (!Pick(e.position, hit)) {
            return false;
        }
        BoxCollider* collider = hit.collider.Get();
        Ref<GameObject> object(&collider->gameObject());
        // PointerUp takes the first entry with a matching id, so a leftover press would hide the
        // new one.
        std::erase_if(presses, [&e](const Press& p) { return p.pointerId == e.pointerId; });
        // A hit takes the press even when the object has no handlers.
        presses.push_back({e.pointerId, hit.collider, object});
        ForEachHandler(*object, [&e](IScenePointerHandler& h) { h.OnMouseDown(e); });
        return true;
    }

    void PointerUp(const PointerEvent& e) override {
        Press press{};
        bool found = false;
        for (auto it = presses.begin(); it != presses.end(); ++it) {
            if (it->pointerId == e.pointerId) {
                // Copied out and erased before any handler runs, so the call-backs never work on a
                // live entry of the vector.
                press = *it;
                presses.erase(it);
                found = true;
                break;
            }
        }
        GameObject* object = press.object.Get();
        if (!found || object == nullptr) {
            return;
        }
        ForEachHandler(*object, [&e](IScenePointerHandler& h) { h.OnMouseUp(e); });
        // A cancelled press gets OnMouseUp but no click.
        if (e.phase != PointerEvent::Phase::Up) {
            return;
        }
        RaycastHit hit;
        // The object is looked up again because an OnMouseUp handler may have done away with it. A
        // press on one box released over another ends with OnMouseUp alone.
        if (Pick(e.position, hit) && hit.collider == press.collider && press.object.Get()) {
            ForEachHandler(*press.object.Get(),
                           [&e](IScenePointerHandler& h) { h.OnMouseUpAsButton(e); });
        }
    }

    std::vector<Press> presses;
    ScenePointer::RaySource source;

private:
    bool Pick(Vector2 position, RaycastHit& hit) const {
        Ray ray;
        return ScenePointer::ScreenPointToRay(position, ray) && Physics::Raycast(ray, hit);
    }
};

SceneLayer& Layer() {
    static SceneLayer layer;
    return layer;
}

const ClassStateReset scenePointerReset{[] {
    Layer().presses.clear();
    Layer().source = nullptr;
}};

}  // namespace

void ScenePointer::SetRaySource(RaySource source) {
    Layer().source = std::move(source);
}

bool ScenePointer::HasRaySource() {
    return static_cast<bool>(Layer().source);
}

bool ScenePointer::ScreenPointToRay(Vector2 windowPoint, Ray& ray) {
    // A source that is set has the last word: when it returns false, the main camera is not tried.
    if (Layer().source) {
        return Layer().source(windowPoint, ray);
    }
    Camera* camera = Camera::main();
    if (camera == nullptr) {
        return false;
    }
    ray = camera->ScreenPointToRay(windowPoint);
    return true;
}

void ScenePointer::Install() {
    PointerRouter::AddLayer(Layer(), PointerRouter::kSceneOrder);
}
