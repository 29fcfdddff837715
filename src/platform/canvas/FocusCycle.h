#pragma once
// A keyboard focus moving through the controls of one piece of interface, and the ring that
// shows which control has it.

#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class GameObject;
class Selectable;
struct Sprite;

/// Keeps one focused control among the interactable controls below a root object, taken in
/// hierarchy order: it moves forwards and backwards with wrap-around, presses the control as a
/// click on it would, and frames it with a ring. Nothing is focused or drawn before the first
/// move, so a window used only with the mouse or a finger never shows a ring.
class FocusCycle {
public:
    /// How the ring looks: a sliced picture laid `outset` canvas units outside the control
    /// (no picture: no ring).
    struct RingLook {
        std::shared_ptr<Sprite> sprite;
        float outset = 10;
    };

    /// The object whose controls take the focus. Another root (or null) forgets the focus.
    void SetRoot(GameObject* root);
    GameObject* root() const { return _root.Get(); }
    /// The focused control, or null.
    Selectable* focused() const;
    /// The controls that can take the focus now, in order.
    std::vector<Selectable*> Candidates() const;

    /// Moves the focus `step` controls on (negative: back), wrapping at either end; with
    /// nothing focused, +1 goes to the first control and -1 to the last. False when the root
    /// has no control to focus.
    bool Move(int step);
    /// Presses the focused control as a click on it does. False without a focused control or
    /// when the control takes no clicks (a slider).
    bool Press();
    /// Moves a focused slider by `steps` tenths of its range. False when no slider is focused.
    bool Nudge(int steps);
    /// Forgets the focus and hides the ring.
    void Clear();

    /// Drops a focus whose control can no longer take it (hidden, disabled) and keeps the
    /// ring on the focused control, drawn with `look`.
    void Update(const RingLook& look);

private:
    void PlaceRing(const RingLook& look);
    void HideRing();

    Ref<GameObject> _root;
    Ref<Selectable> _focused;
    Ref<GameObject> _ring;
};
