#pragma once
// An on/off control, alone or as one of a group where only one may be on.

#include "platform/canvas/Selectable.h"
#include "platform/engine/Event.h"

class ToggleGroup;

/// A click while interactable flips `isOn`. Its `graphic` (a check mark) is shown while on.
/// In an active group, switching one on switches the others off, and the last one on cannot
/// be switched off unless the group allows it.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    /// Shown while on, hidden while off.
    Ref<Graphic> graphic;
    /// Raised with the new value whenever it actually changes (not by SetIsOnWithoutNotify).
    Event<bool> onValueChanged;

    /// On or off; setting it raises `onValueChanged` when the value changes.
    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    /// Changes the value (and the group) without raising `onValueChanged`.
    void SetIsOnWithoutNotify(bool on);

    /// The group it belongs to, or null.
    ToggleGroup* group() const { return _group.Get(); }
    /// Joins `group` (null: leaves its group). Joining while on switches the others off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& data) override;
    /// Also shows or hides the check mark, which may have been set after the value.
    void UpdateTransition(bool groupsAllowInteraction) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
};
