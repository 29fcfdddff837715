/*
 * Converts between a numeric value, a 0..1 place along an axis and the anchors of a fill and a
 * handle. A press or drag becomes a normalized place, which passes through Set, where the value is
 * limited, the visuals are updated and listeners are told. The held flag ties the press and
 * release events together and lets drags through.
 */
#include "platform/canvas/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/RectTransform.h"

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::OnDisable() {
    Selectable::OnDisable();
    // The flag is cleared before the event, so a release arriving later finds nothing held and
    // does not raise it again.
    if (_held) {
        _held = false;
        onPointerUp.Raise();
    }
}

void Slider::SetFillRect(RectTransform* fill) {
    _fillRect = Ref<RectTransform>(fill);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handleRect = Ref<RectTransform>(handle);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetMinValue(float value) {
    if (std::isnan(value)) {
        return;
    }
    _minValue = value;
    Set(_value, true);
    // Set redraws just when the value changes, but the place in the range can move without that: 5
    // in 0..10 sits at 0.5, and at about 0.17 once the minimum is 4.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    if (std::isnan(value)) {
        return;
    }
    _maxValue = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    if (_maxValue == _minValue) {
        return 0;
    }
    // Works for a reversed range as well: 7 between a minimum of 10 and a maximum of 0 gives -3 /
    // -10 = 0.3.
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    if (std::isnan(normalized)) {
        return;
    }
    float t = std::clamp(normalized, 0.0f, 1.0f);
    SetValue(_minValue + (_maxValue - _minValue) * t);
}

float Slider::ClampValue(float value) const {
    // A range given the wrong way round still holds the value between its two ends.
    float lo = std::min(_minValue, _maxValue);
    float hi = std::max(_minValue, _maxValue);
    float v = std::clamp(value, lo, hi);
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) {
        return;
    }
    float clamped = ClampValue(value);
    if (clamped == _value) {
        return;
    }
    _value = clamped;
    // Done before the event, so listeners find the fill and handle already at the new value.
    UpdateVisuals();
    if (notify) {
        onValueChanged.Raise(_value);
    }
}

int Slider::Axis() const {
    return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = Axis();
    if (RectTransform* fill = _fillRect.Get()) {
        Vector2 lo{0, 0};
        Vector2 hi{1, 1};
        if (Reversed()) {
            // At 0.3 a reversed fill spans 0.7 to 1, a forward one 0 to 0.3.
            lo[axis] = 1 - n;
        } else {
            hi[axis] = n;
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 lo{0, 0};
        Vector2 hi{1, 1};
        // Equal anchors span nothing along the axis, so the handle's length there is its size
        // delta, while across the axis it stretches with the area.
        lo[axis] = hi[axis] = Reversed() ? 1 - n : n;
        handle->SetAnchors(lo, hi);
    }
}

RectTransform& Slider::DragArea() const {
    if (RectTransform* handle = _handleRect.Get()) {
        if (RectTransform* area = handle->parentRect()) {
            return *area;
        }
    }
    if (RectTransform* fill = _fillRect.Get()) {
        if (RectTransform* area = fill->parentRect()) {
            return *area;
        }
    }
    return rectTransform();
}

void Slider::UpdateDrag(Vector2 windowPoint) {
    RectTransform& area = DragArea();
    Vector2 local;
    if (!area.WindowPointToLocal(windowPoint - _offset, local)) {
        return;
    }
    Rect r = area.rect();
    int axis = Axis();
    float length = r.size()[axis];
    if (!(length > 0)) {
        return;
    }
    // The rectangle's minimum depends on the pivot: in an area 200 wide with a centred pivot it is
    // -100, so a local x of 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
    float t = std::clamp((local[axis] - r.min()[axis]) / length, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) {
        return;
    }
    _held = true;
    onPointerDown.Raise();
    // Cleared on each press, so an offset from an earlier grab of the handle cannot shift this
    // one.
    _offset = {0, 0};
    RectTransform* handle = _handleRect.Get();
    if (handle != nullptr && handle->ContainsWindowPoint(data.position)) {
        // Grabbed 6 pixels right of its centre, the handle keeps that gap: UpdateDrag subtracts
        // the 6 and aims at the centre.
        _offset = data.position - handle->WindowCenter();
    } else {
        UpdateDrag(data.position);
    }
}

void Slider::OnDrag(const PointerEventData& data) {
    // A slider made non-interactable during a drag stops following the pointer but stays held
    // until the release.
    if (_held && IsInteractable()) {
        UpdateDrag(data.position);
    }
}

void Slider::OnPointerUp(const PointerEventData& data) {
    Selectable::OnPointerUp(data);
    if (_held) {
        _held = false;
        onPointerUp.Raise();
    }
}
