#pragma once
// Hands each pointer event to the first layer that takes the press (the interface, then the 3D
// scene), then lets the gesture service watch every pointer.

#include "platform/input/PointerLayer.h"

/// Class-wide routing of this frame's pointer events.
class PointerRouter {
public:
    /// Layer order: lower first. The interface uses 0 and the scene 100.
    static constexpr int kInterfaceOrder = 0;
    static constexpr int kSceneOrder = 100;

    /// Adds a layer (a class-wide service that outlives the frame loop); adding it twice
    /// changes nothing.
    static void AddLayer(PointerLayer& layer, int order);
    /// Removes a layer; a press it held is forgotten without a release.
    static void RemoveLayer(PointerLayer& layer);
    static bool HasLayer(const PointerLayer& layer);

    /// Routes every pointer event of this frame (the interface phase does this).
    static void DispatchFrame();

    /// The layer that holds this pointer's current press, or null.
    static PointerLayer* OwnerOf(int pointerId);
    /// True while this pointer's press is held by the interface.
    static bool IsHeldByInterface(int pointerId);
};
