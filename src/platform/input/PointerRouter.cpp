/*
 * Each frame's events are copied and passed one by one through Route, whose answer, whether the
 * interface owns that pointer, goes with the event to the gesture service. A press is offered to
 * the layers in ascending order until one takes it. That layer is recorded as the pointer's
 * capture, and the moves and release that follow go to it alone. Layers are held as plain pointers
 * and not owned, so a layer must be removed before it is destroyed.
 */
#include "platform/input/PointerRouter.h"

#include <algorithm>
#include <vector>

#include "platform/engine/ClassState.h"
#include "platform/input/Input.h"
#include "platform/input/TouchGestures.h"

namespace {

struct Entry {
    PointerLayer* layer;
    int order;
};

struct Capture {
    int pointerId;
    PointerLayer* layer;
};

struct RouterState {
    std::vector<Entry> layers;
    std::vector<Capture> captures;
    // Kept between frames so that routing a drag or a tap allocates nothing. Taken out while in
    // use: a call-back that routes again gets a fresh buffer instead of the one being read.
    std::vector<Entry> layersBuffer;
    std::vector<PointerEvent> eventsBuffer;
};

RouterState& State() {
    static RouterState state;
    return state;
}

const ClassStateReset routerReset{[] { State() = RouterState{}; }};

// The result points into the captures vector, so adding or releasing a capture can leave it
// dangling. Callers copy the layer out before they call anything that may do so.
Capture* FindCapture(int pointerId) {
    for (auto& c : State().captures) {
        if (c.pointerId == pointerId) {
            return &c;
        }
    }
    return nullptr;
}

void ReleaseCapture(int pointerId) {
    std::erase_if(State().captures,
                  [pointerId](const Capture& c) { return c.pointerId == pointerId; });
}

// Returns whether the interface took the press.
bool Route(const PointerEvent& e) {
    auto& s = State();
    switch (e.phase) {
        case PointerEvent::Phase::Down: {
            // A second Down without an Up drops the old capture, and its layer gets no PointerUp.
            // If nobody takes the new press, the pointer has no owner and its moves go nowhere.
            ReleaseCapture(e.pointerId);
            // Copy: a layer's call-backs may add or remove layers.
            std::vector<Entry> layers = std::move(s.layersBuffer);
            layers.assign(s.layers.begin(), s.layers.end());
            bool taken = false;
            bool byInterface = false;
            for (const Entry& entry : layers) {
                // An earlier layer's PointerDown may have removed this one, which the copied list
                // still names. HasLayer compares addresses only, so it can be asked before the
                // layer is called.
                if (!PointerRouter::HasLayer(*entry.layer)) {
                    continue;
                }
                if (entry.layer->PointerDown(e)) {
                    // Recorded only once PointerDown has returned true, so OwnerOf does not yet
                    // name this layer during that call.
                    s.captures.push_back({e.pointerId, entry.layer});
                    taken = true;
                    byInterface = entry.layer->IsInterface();
                    break;
                }
            }
            // Clearing keeps the capacity, which then goes back for the next press to reuse.
            layers.clear();
            s.layersBuffer = std::move(layers);
            return taken && byInterface;
        }
        case PointerEvent::Phase::Move:
            if (Capture* c = FindCapture(e.pointerId)) {
                PointerLayer* layer = c->layer;
                layer->PointerMove(e);
                return layer->IsInterface();
            }
            return false;
        case PointerEvent::Phase::Up:
        case PointerEvent::Phase::Cancel:
            if (Capture* c = FindCapture(e.pointerId)) {
                PointerLayer* layer = c->layer;
                // The capture goes before the call-back, so OwnerOf no longer reports this press
                // inside PointerUp. The layer was read first because this call invalidates `c`.
                ReleaseCapture(e.pointerId);
                layer->PointerUp(e);
                return layer->IsInterface();
            }
            return false;
    }
    return false;
}

}  // namespace

void PointerRouter::AddLayer(PointerLayer& layer, int order) {
    auto& layers = State().layers;
    if (HasLayer(layer)) {
        return;
    }
    // Stable: among equal orders the earlier added goes first.
    auto at = std::upper_bound(layers.begin(), layers.end(), order,
                               [](int o, const Entry& e) { return o < e.order; });
    // The search finds the first entry with a greater order: with 0 and 100 listed, another 0 goes
    // in at index 1, between them.
    layers.insert(at, {&layer, order});
}

void PointerRouter::RemoveLayer(PointerLayer& layer) {
    std::erase_if(State().layers, [&layer](const Entry& e) { return e.layer == &layer; });
    // If this happens in mid-drag, the pointer's remaining moves and its release find no capture
    // and reach no layer.
    std::erase_if(State().captures, [&layer](const Capture& c) { return c.layer == &layer; });
}

bool PointerRouter::HasLayer(const PointerLayer& layer) {
    const auto& layers = State().layers;
    return std::any_of(layers.begin(), layers.end(),
                       [&layer](const Entry& e) { return e.layer == &layer; });
}

void PointerRouter::DispatchFrame() {
    // Copy: call-backs may inject more input, which belongs to the next frame.
    auto& s = State();
    std::vector<PointerEvent> events = std::move(s.eventsBuffer);
    const auto& pending = Input::pointerEvents();
    events.assign(pending.begin(), pending.end());
    for (const PointerEvent& e : events) {
        bool overInterface = Route(e);
        TouchGestures::HandlePointer(e, overInterface);
    }
    events.clear();
    s.eventsBuffer = std::move(events);
    // Runs once after the whole batch, even in a frame without events.
    TouchGestures::EndFrame();
}

PointerLayer* PointerRouter::OwnerOf(int pointerId) {
    Capture* c = FindCapture(pointerId);
    return c != nullptr ? c->layer : nullptr;
}

bool PointerRouter::IsHeldByInterface(int pointerId) {
    PointerLayer* owner = OwnerOf(pointerId);
    return owner != nullptr && owner->IsInterface();
}
