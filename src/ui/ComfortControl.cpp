/*
 * Turns a stored value or a toggle click into a call on ComfortSettings. Both routes pass through
 * SetValue, which applies the value and redraws the toggles without notifying. Only ToggleChanged
 * raises ValueChanged afterwards, so showing a loaded value is not reported as a player's change.
 */
#include "ui/ComfortControl.h"

#include <cmath>

#include "audio/SettingsControl.h"
#include "platform/canvas/Toggle.h"
#include "ui/ComfortSettings.h"

float ComfortControl::DefaultValue() const {
    return choice == Choice::textSize ? static_cast<float>(ComfortSettings::kTextSizes.front())
                                      : 0.0f;
}

void ComfortControl::SetValue(float value) {
    // std::lround has no defined result for NaN or infinity, so these become the default first.
    if (!std::isfinite(value)) {
        value = DefaultValue();
    }
    if (choice == Choice::textSize) {
        ComfortSettings::SetTextSizePercent(static_cast<int>(std::lround(value)));
        // Read back because the settings snap to an offered size: 130 becomes 125, and the toggle
        // standing for 125 then compares equal below.
        _value = static_cast<float>(ComfortSettings::textSizePercent());
    } else {
        _value = value >= 0.5f ? 1.0f : 0.0f;
        SetVolume(_value);
    }
    for (size_t i = 0; i < toggles.size(); ++i) {
        if (toggles[i]) {
            // A toggle with no entry in values stands for 1, which makes a lone switch show on
            // exactly when _value is 1.
            const float stands = i < values.size() ? values[i] : 1.0f;
            toggles[i]->SetIsOnWithoutNotify(stands == _value);
        }
    }
}

void ComfortControl::SetVolume(float value) {
    switch (choice) {
        case Choice::reducedMotion:
            ComfortSettings::SetReducedMotion(value >= 0.5f);
            break;
        case Choice::highContrastOutline:
            ComfortSettings::SetHighContrastOutline(value >= 0.5f);
            break;
        case Choice::textSize:
            ComfortSettings::SetTextSizePercent(static_cast<int>(std::lround(value)));
            break;
    }
}

void ComfortControl::ToggleChanged(size_t index, bool on) {
    float value = _value;
    if (choice == Choice::textSize) {
        // A choice is left only by taking another; the group switches the old one off itself.
        if (!on || index >= values.size()) {
            return;
        }
        value = values[index];
    } else {
        value = on ? 1.0f : 0.0f;
    }
    if (value == _value) {
        return;
    }
    SetValue(value);
    SettingsControl::ValueChanged.Raise(*this);
}
