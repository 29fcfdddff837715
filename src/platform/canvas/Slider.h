#pragma once
// A control whose value the player sets by pressing and dragging along it.

#include "platform/canvas/Selectable.h"
#include "platform/engine/Event.h"

/// A value between `minValue` and `maxValue`. A press sets the value from the pointer's place
/// along the slider's area (the parent of the handle, else of the fill, else the slider
/// itself) and the drag follows the pointer from then on, without a threshold. A press on the
/// handle keeps the handle's offset, so it does not jump. The fill is stretched by its anchors
/// up to the value and the handle is anchored at it.
class Slider final : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    /// Stretched from the start to the value (its anchors are set; keep its size delta 0).
    RectTransform* fillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* fill);
    /// Anchored at the value along the slider.
    RectTransform* handleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* handle);
    /// Which way the value grows along the slider.
    Direction direction() const { return _direction; }
    void SetDirection(Direction direction);

    /// Raised with the new value whenever it changes (not by SetValueWithoutNotify).
    Event<float> onValueChanged;
    /// Raised when the player presses the slider while it is interactable.
    Event<> onPointerDown;
    /// Raised when that press ends (also when the slider is disabled while held).
    Event<> onPointerUp;

    /// The value at the start of the slider.
    float minValue() const { return _minValue; }
    /// The value is clamped again (raising `onValueChanged` if it moves).
    void SetMinValue(float value);
    /// The value at the end of the slider.
    float maxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    /// When on, the value is rounded to whole numbers.
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);

    /// The current value, always inside the range.
    float value() const { return _value; }
    /// Clamped to the range (and rounded with whole numbers); not-a-number is ignored.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// The value's place in the range, 0..1 (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);
    /// The player is holding the slider.
    bool isHeld() const { return _held; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    bool UsesDragThreshold() const override { return false; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    float ClampValue(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateDrag(Vector2 windowPoint);
    RectTransform& DragArea() const;
    int Axis() const;
    bool Reversed() const;

    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    Direction _direction = Direction::LeftToRight;
    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
    bool _held = false;
    Vector2 _offset{0, 0};
};
