#pragma once
// Alpha and interaction switches for a whole subtree of the interface.

#include "platform/engine/Component.h"

class GameObject;

/// What the canvas groups above an element add up to.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

/// Applies to its object and everything below it. Nested groups multiply their alphas and
/// combine their switches; a group with `ignoreParentGroups` starts afresh.
class CanvasGroup final : public Component {
public:
    /// Multiplies the alpha of every graphic below (clamped to 0..1).
    float alpha = 1;
    /// False makes every control below non-interactable (drawn with its disabled tint).
    bool interactable = true;
    /// False lets pointers pass through every element below to what lies underneath.
    bool blocksRaycasts = true;
    /// Ignore the groups above this one.
    bool ignoreParentGroups = false;

    /// The combined state of the groups on `object` and above it.
    static GroupState StateOf(const GameObject& object);
    /// The state below `object` given the state above it.
    static GroupState Apply(const GameObject& object, GroupState above);

protected:
    bool WantsFrameCallbacks() const override { return false; }
};
