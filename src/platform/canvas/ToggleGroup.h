#pragma once
// Ties toggles together so that at most one of them is on.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Toggle;

/// Only enabled toggles on active objects take part.
class ToggleGroup final : public Component {
public:
    /// Whether the toggle that is on may be switched off, leaving none on.
    bool allowSwitchOff = false;

    /// Switches every other toggle of the group off (raising their events when `notify`).
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    /// Some toggle of the group is on.
    bool AnyTogglesOn() const;
    /// The toggles of the group that are on, in joining order.
    std::vector<Toggle*> ActiveToggles() const;
    /// Switches every toggle off, whatever `allowSwitchOff` says.
    void SetAllTogglesOff(bool notify = true);
    /// Without `allowSwitchOff` at least one toggle is on; never more than one (the first
    /// stays). Done when the group starts.
    void EnsureValidState();
    /// Every toggle that joined, in joining order (missing ones left out).
    std::vector<Toggle*> toggles() const;

    /// Toggles join and leave through Toggle::SetGroup.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);

protected:
    void Start() override;

private:
    std::vector<Ref<Toggle>> _toggles;
};
