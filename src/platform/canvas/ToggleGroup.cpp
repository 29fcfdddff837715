/*
 * Holds the joined toggles and switches the others off when one comes on. Toggle::Set calls
 * NotifyToggleOn, which calls back into Set on the other active toggles, so the two classes
 * re-enter each other. Loops that change toggles run over the copy from toggles(), so a handler
 * that joins or leaves the group does not disturb the iteration.
 */
#include "platform/canvas/ToggleGroup.h"

#include <algorithm>

#include "platform/canvas/Toggle.h"

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (const auto& t : _toggles) {
        if (t.Get() == &toggle) {
            return;
        }
    }
    _toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Also drops references whose toggle is gone.
    std::erase_if(_toggles, [&toggle](const Ref<Toggle>& t) { return t.Get() == &toggle || !t; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> result;
    for (const auto& t : _toggles) {
        if (Toggle* toggle = t.Get()) {
            result.push_back(toggle);
        }
    }
    return result;
}

// `toggle` must already count as on; otherwise, without `allowSwitchOff`, the last of the others
// would refuse to go off.
void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* other : toggles()) {
        if (other == &toggle || !other->isActiveAndEnabled()) {
            continue;
        }
        if (notify) {
            other->SetIsOn(false);
        } else {
            other->SetIsOnWithoutNotify(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : toggles()) {
        if (t->isActiveAndEnabled() && t->isOn()) {
            on.push_back(t);
        }
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool allowed = allowSwitchOff;
    // Lifted for the loop, since Toggle::Set would otherwise turn the last active toggle back on.
    allowSwitchOff = true;
    for (Toggle* t : toggles()) {
        if (notify) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    std::vector<Toggle*> on = ActiveToggles();
    if (!allowSwitchOff && on.empty()) {
        for (Toggle* t : toggles()) {
            if (t->isActiveAndEnabled()) {
                t->SetIsOn(true);
                return;
            }
        }
        return;
    }
    // If the second and third to join are both on, the second stays and the third goes off.
    if (on.size() > 1) {
        on.front()->SetIsOn(true);
        NotifyToggleOn(*on.front());
    }
}
