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
    // Most objects carry no group: check cheaply before gathering them.
    if (object.GetComponent<CanvasGroup>() == nullptr) {
        return above;
    }
    std::vector<CanvasGroup*> groups = object.GetComponents<CanvasGroup>();
    GroupState state = above;
    for (const CanvasGroup* g : groups) {
        if (g->enabled() && g->ignoreParentGroups) {
            state = GroupState{};
        }
    }
    for (const CanvasGroup* g : groups) {
        if (!g->enabled()) {
            continue;
        }
        float a = std::isfinite(g->alpha) ? std::clamp(g->alpha, 0.0f, 1.0f) : 1;
        state.alpha *= a;
        state.interactable = state.interactable && g->interactable;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
    }
    return state;
}
