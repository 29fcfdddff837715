#pragma once
// A settings-window control for one comfort choice, stored like the sound controls: under its
// object's name + "_value", as a float.

#include <vector>

#include "audio/ISettingsControl.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Toggle;

/// A switch (one toggle: on is 1, off is 0) or a choice (one toggle per value in `values`,
/// in a toggle group). The value it is given is applied to ComfortSettings at once.
class ComfortControl final : public Component, public ISettingsControl {
public:
    enum class Choice { reducedMotion, textSize, highContrastOutline };

    Choice choice = Choice::reducedMotion;
    /// The toggles, and the value each one stands for while it is on.
    std::vector<Ref<Toggle>> toggles;
    std::vector<float> values;

    GameObject& gameObject() const override { return Component::gameObject(); }
    float Value() const override { return _value; }
    /// Takes `value` (a stored value that is no choice's reads as the nearest one, or the
    /// default), shows it on the toggles and applies it, without reporting a change.
    void SetValue(float value) override;
    /// Off, or 100 % text.
    float DefaultValue() const override;
    /// Applies `value` to the comfort settings.
    void SetVolume(float value) override;

    /// The player switched toggle `index`: the new value is applied and stored.
    void ToggleChanged(size_t index, bool on);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    float _value = 0;
};
