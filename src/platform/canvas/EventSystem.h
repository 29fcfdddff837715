#pragma once
// Routes pointer presses, drags and releases to the interface element under the pointer.

#include "platform/engine/Math.h"

class GameObject;

/// Class-wide interface side of the pointer router. A press goes to the top-most raycast
/// target under it (canvas sorting order, then hierarchy order); the nearest handler of each
/// kind on that object or above it receives the events. A press that lands on the interface
/// never reaches the 3D scene, and neither do its drags and its release.
class EventSystem {
public:
    /// Puts the interface in front of the scene in the pointer router and makes the canvases
    /// draw each frame (also done when a Canvas is created). Safe to call again.
    static void Install();

    /// True while this pointer's press is held by the interface, or (for a pointer not
    /// pressed) when it is over an interface raycast target now.
    static bool IsPointerOverUI(int pointerId);
    /// The same for the primary pointer.
    static bool IsPointerOverUI();
    /// True when some raycast target is under this window point.
    static bool IsOverUI(Vector2 windowPoint);
    /// The object a press at this window point goes to: the nearest press (else click)
    /// handler at or above the top-most raycast target there; null when there is none.
    static GameObject* PressTargetAt(Vector2 windowPoint);

    /// Runs every enabled click handler on `object` as a click on it would (a key pressing
    /// the control that has the keyboard focus).
    static void Click(GameObject& object);

    /// Window pixels a press must travel before a drag begins (10 by default).
    static float pixelDragThreshold();
    static void SetPixelDragThreshold(float pixels);
};
