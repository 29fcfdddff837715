/*
 * Turns the queued window events into the input picture of one frame: pointer events with their
 * press data, keys, scroll, focus and window flags. It all sits in one shared state object, which
 * the input phase fills through a handler per kind of event and the getters read back; the
 * interface phase then routes the pointer events. Per-frame parts are cleared by the first call
 * that needs them in a new frame, while held keys, pressed pointers and window flags last until an
 * event or a reset changes them. Install must run once to join the frame loop, and injected events
 * take the same queue.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/engine/ClassState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/input/PointerRouter.h"
#include "platform/input/ScenePointer.h"
#include "platform/input/Screen.h"

namespace {

struct TrackedPointer {
    PointerState state;
    uint64_t pressOrder = 0;  // which press came first among those held
};

struct HeldKey {
    Key key;
    uint32_t character;
    friend bool operator==(const HeldKey&, const HeldKey&) = default;
};

struct InputState {
    bool installed = false;
    int64_t frame = -1;  // the frame whose per-frame state is current
    std::vector<TrackedPointer> pointers;
    std::vector<PointerEvent> frameEvents;
    uint64_t pressCounter = 0;
    int lastMovedPointer = 0;
    Vector2 scroll{0, 0};
    std::vector<HeldKey> held;
    std::vector<KeyPress> keysDown;
    bool backPressed = false;
    bool hasFocus = true;
    bool minimized = false;
    bool quitRequested = false;
};

InputState& State() {
    static InputState state;
    return state;
}

// The installed flag goes back to false too, so Install adds its hooks again after a reset. Events
// still queued are dropped, or they would show up in the first frame afterwards.
const ClassStateReset inputReset{[] {
    State() = InputState{};
    InputQueue::Clear();
}};

// Finds the pointer's record or adds one, so each id has a single record until the next reset. The
// reference points into a vector: tracking a new id may move the records, so don't hold it across
// another Track call.
TrackedPointer& Track(int pointerId) {
    auto& pointers = State().pointers;
    for (auto& p : pointers) {
        if (p.state.pointerId == pointerId) {
            return p;
        }
    }
    TrackedPointer fresh;
    fresh.state.pointerId = pointerId;
    pointers.push_back(fresh);
    return pointers.back();
}

// Takes the delta against the stored position and then moves that position on, so a caller that
// stores the new position first gets a zero delta. A pointer going from (10, 10) to (14, 10)
// yields (4, 0).
void Emit(PointerEvent::Phase phase, TrackedPointer& p, Vector2 position) {
    PointerEvent e;
    e.phase = phase;
    e.pointerId = p.state.pointerId;
    e.position = position;
    e.pressPosition = p.state.pressPosition;
    e.delta = position - p.state.position;
    p.state.position = position;
    State().frameEvents.push_back(e);
}

void PointerDown(int id, Vector2 position) {
    TrackedPointer& p = Track(id);
    if (p.state.isDown) {
        // The release of the previous press never arrived: end it here first.
        Emit(PointerEvent::Phase::Up, p, position);
    }
    p.state.isDown = true;
    // Stored before Emit, so a Down has a zero delta however far the pointer travelled since it
    // was last seen.
    p.state.position = position;
    p.state.pressPosition = position;
    p.state.pressFrame = Time::frameCount();
    p.pressOrder = ++State().pressCounter;
    State().lastMovedPointer = id;
    Emit(PointerEvent::Phase::Down, p, position);
}

void PointerMove(int id, Vector2 position) {
    TrackedPointer& p = Track(id);
    State().lastMovedPointer = id;
    // Hovering updates the record, so pointerPosition stays current, but it leaves no event.
    if (!p.state.isDown) {
        p.state.position = position;
        p.state.pressPosition = position;
        return;
    }
    Emit(PointerEvent::Phase::Move, p, position);
}

void PointerUp(int id, Vector2 position) {
    TrackedPointer& p = Track(id);
    // A release without a press, such as one that follows a Cancel from a focus loss, is dropped,
    // so no Up is emitted for a pointer that isn't down.
    if (!p.state.isDown) {
        p.state.position = position;
        return;
    }
    p.state.isDown = false;
    Emit(PointerEvent::Phase::Up, p, position);
}

void KeyDown(const InputEvent& e) {
    auto& s = State();
    // Keys outside the enum all arrive as Other, so their character tells them apart. For named
    // keys it is set to 0, so a release that carries a different character still matches. KeyUp
    // must build its entry the same way.
    HeldKey k{e.key, e.key == Key::Other ? e.character : 0};
    if (std::find(s.held.begin(), s.held.end(), k) != s.held.end()) {
        return;  // auto-repeat of a held key
    }
    s.held.push_back(k);
    s.keysDown.push_back({e.key, e.character, e.ctrl, e.shift});
    if (e.key == Key::Escape || e.key == Key::Back) {
        s.backPressed = true;
        // Raised last, so a listener that asks backPressed or GetKeyDown already sees this press.
        Input::onBackPressed.Raise();
    }
}

void KeyUp(const InputEvent& e) {
    HeldKey k{e.key, e.key == Key::Other ? e.character : 0};
    std::erase(State().held, k);
}

void FocusLost() {
    auto& s = State();
    // Releases that happen while another window has the focus never reach us.
    for (auto& p : s.pointers) {
        if (p.state.isDown) {
            p.state.isDown = false;
            Emit(PointerEvent::Phase::Cancel, p, p.state.position);
        }
    }
    // An entry left behind would make the next press of that key look like auto-repeat and be
    // ignored.
    s.held.clear();
    if (s.hasFocus) {
        s.hasFocus = false;
        Input::onFocusChanged.Raise(false);
    }
}

void FocusGained() {
    auto& s = State();
    if (!s.hasFocus) {
        s.hasFocus = true;
        Input::onFocusChanged.Raise(true);
    }
}

// Getters call this as well as ProcessQueue, so code that runs before the input phase gets empty
// lists instead of last frame's. Later calls in the same frame do nothing, so a second
// ProcessQueue adds to the lists rather than wiping them.
void BeginFrameIfNeeded() {
    auto& s = State();
    if (s.frame == Time::frameCount()) {
        return;
    }
    s.frame = Time::frameCount();
    s.frameEvents.clear();
    s.keysDown.clear();
    s.backPressed = false;
    s.scroll = {0, 0};
}

}  // namespace

void Input::Install() {
    auto& s = State();
    // Repeated calls, such as one from each collider that wakes, must not add the hooks twice, or
    // each phase's work would run twice a frame.
    if (s.installed) {
        return;
    }
    s.installed = true;
    Engine::AddFrameHook(FramePhase::Input, [] { ProcessQueue(); });
    Engine::AddFrameHook(FramePhase::Interface, [] { PointerRouter::DispatchFrame(); });
    ScenePointer::Install();
}

bool Input::IsInstalled() {
    return State().installed;
}

void Input::ProcessQueue() {
    BeginFrameIfNeeded();
    Screen::Refresh();
    // Listeners may inject events during this loop: Push fills a different list, so those wait for
    // the next call. A listener must not call ProcessQueue itself, because TakeAll would clear the
    // list being walked.
    for (const InputEvent& e : InputQueue::TakeAll()) {
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                PointerDown(e.pointerId, e.position);
                break;
            case InputEvent::Type::PointerMove:
                PointerMove(e.pointerId, e.position);
                break;
            case InputEvent::Type::PointerUp:
                PointerUp(e.pointerId, e.position);
                break;
            case InputEvent::Type::Wheel:
                State().scroll += e.amount;
                break;
            case InputEvent::Type::KeyDown:
                KeyDown(e);
                break;
            case InputEvent::Type::KeyUp:
                KeyUp(e);
                break;
            case InputEvent::Type::FocusLost:
                FocusLost();
                break;
            case InputEvent::Type::FocusGained:
                FocusGained();
                break;
            case InputEvent::Type::Minimized:
            case InputEvent::Type::Restored: {
                const bool minimized = e.type == InputEvent::Type::Minimized;
                if (State().minimized != minimized) {
                    State().minimized = minimized;
                    onMinimizedChanged.Raise(minimized);
                }
                break;
            }
            case InputEvent::Type::Resized:
                // The renderer already reports the new size; the event only says to look.
                Screen::Refresh();
                break;
            case InputEvent::Type::Quit:
                // The flag stays set until a reset, so repeated close requests raise the event
                // once.
                if (!State().quitRequested) {
                    State().quitRequested = true;
                    onQuitRequested.Raise();
                }
                break;
        }
    }
}

const std::vector<PointerEvent>& Input::pointerEvents() {
    BeginFrameIfNeeded();
    return State().frameEvents;
}

// The result points into the shared vector, which may move when a new pointer appears, so look it
// up again rather than keep it.
const PointerState* Input::GetPointer(int pointerId) {
    for (const auto& p : State().pointers) {
        if (p.state.pointerId == pointerId) {
            return &p.state;
        }
    }
    return nullptr;
}

// If pointer 3 is pressed and then pointer 5, the answer is 3; once 3 is released it is 5. With
// neither held it falls back to the pointer that last moved or was pressed, since a release
// doesn't change that.
int Input::primaryPointerId() {
    const TrackedPointer* earliest = nullptr;
    for (const auto& p : State().pointers) {
        if (p.state.isDown && (earliest == nullptr || p.pressOrder < earliest->pressOrder)) {
            earliest = &p;
        }
    }
    return earliest != nullptr ? earliest->state.pointerId : State().lastMovedPointer;
}

Vector2 Input::pointerPosition() {
    const PointerState* p = GetPointer(primaryPointerId());
    return p != nullptr ? p->position : Vector2{0, 0};
}

bool Input::anyPointerDown() {
    return std::any_of(State().pointers.begin(), State().pointers.end(),
                       [](const TrackedPointer& p) { return p.state.isDown; });
}

Vector2 Input::scrollDelta() {
    BeginFrameIfNeeded();
    return State().scroll;
}

bool Input::backPressed() {
    BeginFrameIfNeeded();
    return State().backPressed;
}

// Key::Other matches any key outside the enum; read keysDown to tell those apart by character.
bool Input::GetKeyDown(Key key) {
    BeginFrameIfNeeded();
    const auto& down = State().keysDown;
    return std::any_of(down.begin(), down.end(), [key](const KeyPress& k) { return k.key == key; });
}

// Held keys outlive the frame, so no frame check is needed. After a press and release in one batch
// this is false while GetKeyDown stays true for that frame.
bool Input::GetKey(Key key) {
    const auto& held = State().held;
    return std::any_of(held.begin(), held.end(), [key](const HeldKey& k) { return k.key == key; });
}

const std::vector<KeyPress>& Input::keysDown() {
    BeginFrameIfNeeded();
    return State().keysDown;
}

bool Input::hasFocus() {
    return State().hasFocus;
}

bool Input::isMinimized() {
    return State().minimized;
}

bool Input::quitRequested() {
    return State().quitRequested;
}

void Input::Inject(const InputEvent& event) {
    InputQueue::Push(event);
}

namespace {
InputEvent PointerEventAt(InputEvent::Type type, Vector2 position, int pointerId) {
    InputEvent e{};
    e.type = type;
    e.pointerId = pointerId;
    e.position = position;
    return e;
}
}  // namespace

void Input::InjectPointerDown(Vector2 position, int pointerId) {
    Inject(PointerEventAt(InputEvent::Type::PointerDown, position, pointerId));
}

void Input::InjectPointerMove(Vector2 position, int pointerId) {
    Inject(PointerEventAt(InputEvent::Type::PointerMove, position, pointerId));
}

void Input::InjectPointerUp(Vector2 position, int pointerId) {
    Inject(PointerEventAt(InputEvent::Type::PointerUp, position, pointerId));
}

void Input::InjectTap(Vector2 position, int pointerId) {
    InjectPointerDown(position, pointerId);
    InjectPointerUp(position, pointerId);
}

void Input::InjectKey(Key key, uint32_t character, bool ctrl, bool shift) {
    InputEvent e{};
    e.type = InputEvent::Type::KeyDown;
    e.key = key;
    e.character = character;
    e.ctrl = ctrl;
    e.shift = shift;
    Inject(e);
    // The release reuses the same key and character, so it matches the held entry and removes it.
    e.type = InputEvent::Type::KeyUp;
    Inject(e);
}

void Input::InjectFocus(bool hasFocus) {
    InputEvent e{};
    e.type = hasFocus ? InputEvent::Type::FocusGained : InputEvent::Type::FocusLost;
    Inject(e);
}

void Input::InjectMinimized(bool minimized) {
    InputEvent e{};
    e.type = minimized ? InputEvent::Type::Minimized : InputEvent::Type::Restored;
    Inject(e);
}
