#pragma once
// Fades a whole control (its box, mark and caption) while it cannot be used, so a switched-off
// option reads as off at a glance and not only by a slightly greyer box.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class CanvasGroup;
class Selectable;

/// Lives on a control's object, beside a CanvasGroup it adds when missing.
class DimWhenDisabled final : public Component {
public:
    /// The opacity of the control while it is not interactable.
    static constexpr float kDimmedAlpha = 0.4f;

    /// The control watched; the one on the same object when left unset.
    Ref<Selectable> control;

protected:
    void Awake() override;
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();

    Ref<CanvasGroup> _group;
};
