#pragma once
// Base of the settings controls: each drives one exposed volume of the audio mixer.

#include <memory>
#include <string>

#include "audio/ISettingsControl.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class AudioMixerGroup;

/// A control that sets a mixer volume from a value in (0, 1]. One frame after it is created it
/// registers with the settings manager, which gives it its stored value.
///
/// A channel's level is the product of the values of every control that drives its parameter
/// (one per control name), so a volume slider and a mute button can share the parameter: muting
/// silences the channel, un-muting brings back the slider's level rather than full volume.
class SettingsControl : public Component, public ISettingsControl {
public:
    /// Lowest value applied: −80 dB, the mute level. Lower values (and 0) are raised to it.
    static constexpr float kMinValue = 0.0001f;
    /// Highest value applied: 0 dB.
    static constexpr float kMaxValue = 1.0f;

    /// Raised with the control whenever the player changes it (the settings manager stores it).
    static inline Event<ISettingsControl&> ValueChanged{ClassWideEvent{}};

    /// A group of the mixer that holds the parameter (set in the scene).
    std::shared_ptr<AudioMixerGroup> mixerGroup;
    /// The exposed mixer parameter this control sets, e.g. "MusicVolume" (set in the scene).
    std::string volumeParamName;

    /// The control's object (its name is the storage key's stem).
    GameObject& gameObject() const override { return Component::gameObject(); }
    /// 1.0 unless changed.
    float DefaultValue() const override { return _defaultValue; }
    /// Changes the value a control without a stored one takes.
    void SetDefaultValue(float value) { _defaultValue = value; }

    /// Sets the parameter to 20 × log10(value) decibels, the value first clamped to
    /// [kMinValue, kMaxValue] (combined with the other controls of the same parameter).
    void SetVolume(float value) override;

    /// 20 × log10 of `value` clamped to [kMinValue, kMaxValue]: 1 -> 0 dB, 0.0001 -> −80 dB.
    static float ToDecibels(float value);

protected:
    /// Raises ValueChanged with this control.
    void InvokeValueChangedEvent();
    /// Subclasses that override this call it first.
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    float _defaultValue = 1.0f;
};
