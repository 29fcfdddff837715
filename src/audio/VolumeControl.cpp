/*
 * Keeps a slider and a sound channel in step from both sides. A value set by code moves the slider
 * silently and then sets the volume; a move by the player arrives through the event subscribed in
 * Awake, sets the volume and is then reported.
 */
#include "audio/VolumeControl.h"

#include "platform/canvas/Slider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

Slider* VolumeControl::slider() const {
    if (!_slider) {
        _slider = gameObject().GetComponent<Slider>();
    }
    return _slider.Get();
}

float VolumeControl::Value() const {
    const Slider* s = slider();
    return s != nullptr ? s->value() : DefaultValue();
}

void VolumeControl::SetValue(float value) {
    Slider* s = slider();
    if (s == nullptr) {
        Log::Warning("Volume control '" + name() + "' has no slider");
        SetVolume(value);
        return;
    }
    // Registering must not store anything, so the slider moves without raising its event.
    s->SetValueWithoutNotify(value);
    // Reads the value back because the slider may have clamped it: the channel must match what is
    // shown.
    SetVolume(s->value());
}

void VolumeControl::OnSliderValuedChanged(float value) {
    SetVolume(value);
    InvokeValueChangedEvent();
}

void VolumeControl::Awake() {
    SettingsControl::Awake();
    if (Slider* s = slider()) {
        _sliderMoved = s->onValueChanged.Subscribe([this](float v) { OnSliderValuedChanged(v); });
    }
}

void VolumeControl::OnDestroy() {
    // Uses the cached reference rather than slider(), so that teardown starts no new component
    // lookup.
    if (Slider* s = _slider.Get()) {
        s->onValueChanged.Unsubscribe(_sliderMoved);
    }
}
