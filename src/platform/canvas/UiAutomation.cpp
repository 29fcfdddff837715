/*
 * Lets a driver list, find and press interface elements by object name. Look-ups first bring the
 * canvas layout up to date, then walk the elements through CanvasSystem or ask EventSystem what
 * lies at a point. CentreOf and Click build on FindElement. Click hands Input a tap instead of
 * calling the control, so success means the tap was passed on, not that the control reacted.
 */
#include "platform/canvas/UiAutomation.h"

#include <algorithm>

#include "platform/canvas/CanvasSystem.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Selectable.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"

namespace {

// One usable Selectable is enough, even if others on the object are disabled; a group state
// without interaction or without raycast blocking rules out all of them.
bool IsLiveControl(const GameObject& object, const GroupState& groups) {
    if (!groups.interactable || !groups.blocksRaycasts) {
        return false;
    }
    for (Selectable* s : object.GetComponents<Selectable>()) {
        if (s->enabled() && s->interactable) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::string> UiAutomation::InteractableNames() {
    CanvasSystem::UpdateLayout();
    std::vector<std::string> names;
    CanvasSystem::ForEachElement([&names](GameObject& object, const GroupState& groups) {
        if (IsLiveControl(object, groups) &&
            std::find(names.begin(), names.end(), object.name()) == names.end()) {
            names.push_back(object.name());
        }
    });
    return names;
}

RectTransform* UiAutomation::FindElement(std::string_view name) {
    CanvasSystem::UpdateLayout();
    RectTransform* control = nullptr;
    RectTransform* element = nullptr;
    CanvasSystem::ForEachElement([&](GameObject& object, const GroupState& groups) {
        if (control != nullptr || object.name() != name) {
            return;
        }
        RectTransform* rect = object.GetComponent<RectTransform>();
        if (rect == nullptr) {
            return;
        }
        // If a plain label and then a live button are both named Play, the label is held in
        // `element` but the button is returned.
        if (IsLiveControl(object, groups)) {
            control = rect;
        } else if (element == nullptr) {
            element = rect;
        }
    });
    return control != nullptr ? control : element;
}

std::string UiAutomation::PressTargetAt(Vector2 windowPoint) {
    CanvasSystem::UpdateLayout();
    GameObject* target = EventSystem::PressTargetAt(windowPoint);
    return target != nullptr ? target->name() : std::string();
}

std::optional<Vector2> UiAutomation::CentreOf(std::string_view name) {
    RectTransform* element = FindElement(name);
    if (element == nullptr) {
        return std::nullopt;
    }
    return element->WindowCenter();
}

bool UiAutomation::Click(std::string_view name, std::string& error) {
    RectTransform* element = FindElement(name);
    if (element == nullptr) {
        error = "no active interface element named '" + std::string(name) + "'";
        return false;
    }
    Vector2 centre = element->WindowCenter();
    // Negated as a whole so that a NaN coordinate also counts as outside. The upper bounds are
    // exclusive: in a window 1280 wide, x = 1279.5 passes and 1280 does not.
    if (!(centre.x >= 0 && centre.y >= 0 && centre.x < static_cast<float>(Screen::width()) &&
          centre.y < static_cast<float>(Screen::height()))) {
        error = "interface element '" + std::string(name) + "' is outside the window";
        return false;
    }
    Input::InjectTap(centre);
    return true;
}
