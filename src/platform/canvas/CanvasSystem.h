#pragma once
// Every enabled canvas in one place: layout, the frame's draw list and hit testing, all in the
// same back-to-front order.

#include <functional>
#include <vector>

#include "platform/canvas/CanvasGroup.h"
#include "platform/engine/Math.h"

class Canvas;
class GameObject;
class Graphic;
class UiDrawList;

/// Class-wide registry of canvases.
class CanvasSystem {
public:
    /// Fills the current renderer's interface list every frame, after LateUpdate (so after
    /// tweens) and before drawing. Safe to call again; needed once after Engine::ResetAll.
    static void Install();

    /// Canvases join while enabled on an active object (Canvas does this itself).
    static void Register(Canvas& canvas);
    static void Unregister(Canvas& canvas);

    /// Root canvases and canvases with their own sorting, back to front: by sorting order,
    /// then by hierarchy order (scene, then depth-first sibling order).
    static std::vector<Canvas*> CanvasesInDrawOrder();
    /// Places every root canvas over the window and lays out its elements.
    static void UpdateLayout();
    /// Lays out, then appends the quads of every visible graphic, back to front.
    static void BuildDrawList(UiDrawList& list);
    /// The top-most raycast target under a window point whose canvas groups let pointers hit
    /// it, or null. The pointer is valid for the current call only.
    static Graphic* Raycast(Vector2 windowPoint);
    /// Visits every active object under the canvases back to front (a parent before its
    /// children), with the combined state of the canvas groups above and on it.
    static void ForEachElement(const std::function<void(GameObject&, const GroupState&)>& visit);
};
