/*
 * Folds the canvas groups above an element into one GroupState. StateOf recurses to the topmost
 * object first, then Apply adds each object's own groups on the way back down.
 */
#include "platform/canvas/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

GroupState CanvasGroup::StateOf(const GameObject& object) {
    Transform* parent = object.transform().parent();
    GroupState above = parent != nullptr ? StateOf(parent->gameObject()) : GroupState{};
    return Apply(object, above);
}

GroupState CanvasGroup::Apply(const GameObject& object, GroupState above) {
    // Walked in place, not gathered: this runs for every element of every frame.
    GroupState state = above;
    // Resets in a pass of its own, so component order cannot make a reset discard another group's
    // values on this object.
    object.ForEachComponent<CanvasGroup>([&state](const CanvasGroup& g) {
        if (g.enabled() && g.ignoreParentGroups) {
            state = GroupState{};
        }
    });
    object.ForEachComponent<CanvasGroup>([&state](const CanvasGroup& g) {
        if (!g.enabled()) {
            return;
        }
        // A non-finite alpha counts as 1, which keeps NaN out of the product.
        float a = std::isfinite(g.alpha) ? std::clamp(g.alpha, 0.0f, 1.0f) : 1;
        state.alpha *= a;
        state.interactable = state.interactable && g.interactable;
        state.blocksRaycasts = state.blocksRaycasts && g.blocksRaycasts;
    });
    return state;
}
