#pragma once
// A settings slider that sets the loudness of one sound channel.

#include "audio/SettingsControl.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class Slider;

/// Sits on a Slider's object (keep the slider's lower end above 0). Moving the slider sets the
/// channel and stores the value; its value is the slider's.
class VolumeControl final : public SettingsControl {
public:
    /// The slider's value (the default value while there is no slider).
    float Value() const override;
    /// Moves the slider to `value` (clamped to its range) without reporting a change, and
    /// applies the slider's resulting value.
    void SetValue(float value) override;

    /// The player moved the slider: applies `value`, then reports the change.
    void OnSliderValuedChanged(float value);

    /// The slider on the same object, looked up on first use.
    Slider* slider() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    mutable Ref<Slider> _slider;
    EventToken _sliderMoved;
};
