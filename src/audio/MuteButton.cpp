/*
 * Turns a click or a given value into a channel level with a matching icon and caption; only the
 * click also raises ValueChanged, so a value set from code is not reported as a change.
 */
#include "audio/MuteButton.h"

#include "platform/canvas/Image.h"
#include "platform/canvas/Selectable.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

void MuteButton::SetValue(float value) {
    _value = value;
    SetVolume(value);
    RefreshLook();
}

bool MuteButton::Muted() const {
    return Approximately(_value, kMutedValue);
}

void MuteButton::OnPointerClick(const PointerEventData&) {
    if (const Selectable* control = gameObject().GetComponent<Selectable>();
        control != nullptr && !control->IsInteractable()) {
        return;
    }
    // A value of 0.5 is not close to 1, so the first click gives 1 and the second 0.0001.
    _value = Approximately(_value, kUnMutedValue) ? kMutedValue : kUnMutedValue;
    SetVolume(_value);
    RefreshLook();
    InvokeValueChangedEvent();
}

void MuteButton::RefreshLook() {
    bool muted = Muted();
    if (Image* image = buttonImage.Get()) {
        image->sprite = muted ? mutedIcon : unMutedIcon;
    }
    if (Text* caption = label.Get()) {
        caption->text = muted ? mutedStr : unMutedStr;
    }
}
