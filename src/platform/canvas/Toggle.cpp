/*
 * Keeps an on/off value in step with the group's other toggles, the graphic's alpha and the
 * listeners. Clicks and both setters end in Set, which settles the value with the group before
 * refreshing the graphic and raising the event. Awake, OnEnable and UpdateTransition refresh the
 * graphic without changing the value.
 */
#include "platform/canvas/Toggle.h"

#include "platform/canvas/Graphic.h"
#include "platform/canvas/ToggleGroup.h"

void Toggle::Awake() {
    Selectable::Awake();
    UpdateGraphic();
}

void Toggle::OnEnable() {
    UpdateGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = _group.Get()) {
        g->UnregisterToggle(*this);
    }
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Rejoining the same group skips the removal, so the toggle keeps its place in the joining
    // order.
    if (ToggleGroup* old = _group.Get(); old != nullptr && old != group) {
        old->UnregisterToggle(*this);
    }
    _group = Ref<ToggleGroup>(group);
    if (group == nullptr) {
        return;
    }
    group->RegisterToggle(*this);
    if (_isOn && group->isActiveAndEnabled() && isActiveAndEnabled()) {
        group->NotifyToggleOn(*this);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        SetIsOn(!_isOn);
    }
}

void Toggle::UpdateTransition(bool groupsAllowInteraction) {
    Selectable::UpdateTransition(groupsAllowInteraction);
    UpdateGraphic();
}

void Toggle::Set(bool on, bool notify) {
    if (_isOn == on) {
        return;
    }
    bool before = _isOn;
    // Stored before the group is told: the toggles it then switches off ask AnyTogglesOn, and
    // without `allowSwitchOff` the last would be refused if this one did not count yet.
    _isOn = on;
    ToggleGroup* g = _group.Get();
    if (g != nullptr && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // Switching the last one off is refused unless the group allows it.
        if (_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            // For a refused switch-off this restores true, which equals `before`, so no event is
            // raised.
            _isOn = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    UpdateGraphic();
    if (notify && _isOn != before) {
        onValueChanged.Raise(_isOn);
    }
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.Get()) {
        g->SetTintAlpha(_isOn ? 1.0f : 0.0f);
    }
}
